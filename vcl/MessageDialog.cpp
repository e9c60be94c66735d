/*
 * Builds and runs a modal message box. The low four flag bits choose the buttons, and the next
 * four choose the icon and the accessible role. The form lays itself out once in its constructor:
 * the icon, then the text at its natural unwrapped size, then a centred row of buttons. Each
 * button, an accelerator key, a lone button's Escape or the close box sets the modal result to a
 * choice's id, and ShowMessageDialog returns what ShowModal gives back.
 */
#include "vcl/MessageDialog.h"

#include "vcl/AccelText.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/MessageIcons.h"
#include "vcl/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace vcl {

namespace {

constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kButtonSpace = 14;
constexpr int kMinClientWidth = 120;
// The box grows to its text: lines break only where the text breaks them.
constexpr int kUnlimitedWidth = 1 << 20;
constexpr unsigned kButtonMask = 0x0F;
constexpr unsigned kIconMask = 0xF0;

struct TChoice {
    const char* Caption; // its accelerator marked with "&"
    int Id;
};

// Only an exact MB_YESNO in the button bits gives two choices; every other button value falls back
// to a single OK.
std::vector<TChoice> ChoicesFor(unsigned flags) {
    if ((flags & kButtonMask) == MB_YESNO)
        return {{"&Ja", IDYES}, {"&Nein", IDNO}};
    return {{"OK", IDOK}};
}

// The box's icon: our picture of the platform's, on the face colour. A screen reader hears
// what it means.
class TBoxIcon : public TGraphicControl {
public:
    TBoxIcon(TComponent* owner, TMessageIconKind kind) : TGraphicControl(owner), kind_(kind) {}
    AnsiString ClassName() const override { return "TBoxIcon"; }
    bool Opaque() const override { return true; }
    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Icon; }
    AnsiString AccessibleName() const override {
        return kind_ == TMessageIconKind::Stop ? "Fehler" : "Frage";
    }

protected:
    // The face colour is filled first, so pixels that are zero show it.
    void Paint() override {
        TCanvas& c = *Canvas();
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(ClientRect());
        const TIconImage& image = MessageIcon(kind_);
        // One rectangle per run of equal pixels along a row.
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width;) {
                std::uint32_t pixel = image.At(x, y);
                int end = x + 1;
                while (end < image.Width && image.At(end, y) == pixel)
                    ++end;
                // A run of zero pixels is skipped. Otherwise the low 24 bits give the colour and
                // the top byte is dropped, so 0xFF112233 paints RGB(0x11, 0x22, 0x33) over the
                // cells from x up to end on row y.
                if (pixel != 0) {
                    c.Brush()->SetColor(RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF));
                    c.FillRect({x, y, end, y + 1});
                }
                x = end;
            }
    }

private:
    TMessageIconKind kind_;
};

class TMessageForm : public TForm {
public:
    TMessageForm(TComponent* owner, const AnsiString& text, const AnsiString& caption,
                 unsigned flags)
        : TForm(owner), text_(text), choices_(ChoicesFor(flags)),
          role_((flags & kIconMask) == MB_ICONSTOP ? TAccessibleRole::Alert
                                                   : TAccessibleRole::Dialog) {
        SetCaption(caption);
        SetPosition(TPosition::poScreenCenter);
        SetBorderStyle(TFormBorderStyle::bsDialog);
        // The font is fixed here, so the measurements below use a known spec.
        Font()->SetName("MS Sans Serif");
        Font()->SetHeight(-11);
        Font()->SetStyle(0);
        Font()->SetColor(clWindowText);

        unsigned icon = flags & kIconMask;
        int textLeft = kMargin;
        int contentHeight = 0;
        // Any other icon value adds no icon, and the text then starts at the left margin.
        if (icon == MB_ICONSTOP || icon == MB_ICONQUESTION) {
            auto* image = new TBoxIcon(this, icon == MB_ICONSTOP ? TMessageIconKind::Stop
                                                                 : TMessageIconKind::Question);
            image->SetParent(this);
            image->SetBounds(kMargin, kMargin, kIconSize, kIconSize);
            textLeft += kIconSize + kMargin;
            contentHeight = kIconSize;
        }

        auto& backend = Backend();
        TFontSpec spec = Font()->Spec();
        int lineHeight = backend.FontMetrics(spec).Height;
        // The options are width, word wrap, tab expansion and tab width. With a width that is
        // never reached, lines break only at the text's own line breaks, so textWidth below is the
        // widest line's right end.
        auto lines = LayoutText(
            text,
            {kUnlimitedWidth, false, true, kTabStopChars * backend.FontMetrics(spec).AveCharWidth},
            [&](const AnsiString& s) { return backend.TextWidth(s, spec); });
        int textWidth = 0;
        for (const auto& line : lines)
            for (const auto& run : line.Runs)
                textWidth = std::max(textWidth, run.X + backend.TextWidth(run.Text, spec));
        int textHeight = static_cast<int>(lines.size()) * lineHeight;
        // A single line sits level with the middle of the icon.
        int textTop = kMargin + std::max(0, (contentHeight - textHeight) / 2);
        contentHeight = std::max(contentHeight, textTop - kMargin + textHeight);

        auto* label = new TLabel(this);
        label->SetParent(this);
        // Markers stay visible, and AutoSize goes off before the caption is set, so the bounds
        // computed here are the ones kept.
        label->SetShowAccelChar(false);
        label->SetAutoSize(false);
        label->SetWordWrap(false);
        label->SetBounds(textLeft, textTop, textWidth, textHeight);
        label->SetCaption(text);

        int count = static_cast<int>(choices_.size());
        int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
        // For two buttons, buttonsWidth is 2 * 75 + 6 = 156, so the box is at least 178 wide; a
        // single button needs only 97, so the minimum of 120 rules.
        int width =
            std::max({kMinClientWidth, textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin});
        int buttonTop = kMargin + contentHeight + kButtonSpace;
        // The row is centred; with width 178 and two buttons it starts at (178 - 156) / 2 = 11.
        int x = (width - buttonsWidth) / 2;
        for (const TChoice& choice : choices_) {
            auto* button = new TButton(this);
            button->SetParent(this);
            button->SetBounds(x, buttonTop, kButtonWidth, kButtonHeight);
            button->SetCaption(choice.Caption);
            int id = choice.Id;
            // Each button captures its own id, so clicking it makes that id the modal result.
            button->OnClick = [this, id](TObject*) { SetModalResult(id); };
            buttons_.push_back(button);
            x += kButtonWidth + kButtonGap;
        }
        SetClientWidth(width);
        SetClientHeight(buttonTop + kButtonHeight + kMargin);
        // The first button is the default and has the focus.
        SetActiveControl(buttons_.front());
    }

    // A box that tells of a failure is an alert, one that asks a dialog; either says its
    // text as its description.
    TAccessibleRole AccessibleRole() const override { return role_; }
    AnsiString AccessibleDescription() const override { return text_; }

protected:
    bool DialogKey(const TKeyEvent& key) override {
        // The key's character is lowered so that either case matches a lowered accelerator. A zero
        // character, for keys that carry none, is never compared.
        char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(key.Char)));
        for (const TChoice& choice : choices_)
            if (ch != 0 && ch == TAccelText::Parse(choice.Caption).Key()) {
                SetModalResult(choice.Id);
                return true;
            }
        // Escape answers only a one-button box; a box with Yes and No ignores it here.
        if (key.Key == TKey::Escape && choices_.size() == 1) {
            SetModalResult(choices_.front().Id);
            return true;
        }
        // The arrows walk the buttons as in the platform's boxes.
        if (key.Key == TKey::Left || key.Key == TKey::Up) {
            SelectNext(false);
            return true;
        }
        if (key.Key == TKey::Right || key.Key == TKey::Down) {
            SelectNext(true);
            return true;
        }
        // Keys not handled here go back to the caller with false.
        return false;
    }

    // A box with Yes and No has no cancel: only an answer closes it.
    bool CloseQuery() override {
        // The plain close is refused every time. A one-button box instead answers with its single
        // choice, so its close box acts like OK, while a box with Yes and No stays open.
        if (choices_.size() == 1)
            SetModalResult(choices_.front().Id);
        return false;
    }

private:
    AnsiString text_;
    std::vector<TChoice> choices_;
    TAccessibleRole role_;
    std::vector<TButton*> buttons_;
};

} // namespace

// The box has no owner and lives on the stack, so it is destroyed once ShowModal returns.
int ShowMessageDialog(const AnsiString& text, const AnsiString& caption, unsigned flags) {
    TMessageForm box(nullptr, text, caption, flags);
    return box.ShowModal();
}

} // namespace vcl
