/*
 * A static text control whose shown text (the caption, minus accelerator markers while
 * ShowAccelChar is on) drives its size, its painting and its accessible name and text. Each setter
 * stores its value, then resizes or invalidates, then reports which accessible aspect changed.
 */
#include "vcl/Label.h"

#include "vcl/AccelText.h"
#include "vcl/TextLayout.h"
#include "vcl/layout/ValueConversion.h"

namespace {

// The size a new label has until a layout or the program sets one.
constexpr TSize kDefaultSize{65, 17};
} // namespace

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, kDefaultSize.Width, kDefaultSize.Height);
}

void TLabel::SetCaption(const AnsiString& v) {
    // The caption is stored before AdjustBounds runs, so the new text is the one measured.
    TGraphicControl::SetCaption(v);
    AdjustBounds();
    AccessibleChanged(vcl::TAccessibleChange::Text);
}

void TLabel::SetWordWrap(bool v) {
    wordWrap_ = v;
    Invalidate();
    AccessibleChanged(vcl::TAccessibleChange::States);
}

void TLabel::SetShowAccelChar(bool v) {
    showAccelChar_ = v;
    Invalidate();
    // What it shows, and so its name and text, loses or gains the markers.
    AccessibleChanged(vcl::TAccessibleChange::Name);
    AccessibleChanged(vcl::TAccessibleChange::Text);
}

vcl::TAccessibleStates TLabel::AccessibleStates() const {
    vcl::TAccessibleStates states = TGraphicControl::AccessibleStates();
    // A caption holding a line feed or carriage return counts as multi-line even with word wrap
    // off.
    if (wordWrap_ || Caption().find_first_of("\n\r") != AnsiString::npos)
        states |= vcl::asMultiLine;
    return states;
}

void TLabel::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustBounds();
}

AnsiString TLabel::DisplayText() const {
    return showAccelChar_ ? vcl::TAccelText::Parse(Caption()).Text : Caption();
}

void TLabel::AdjustBounds() {
    // A wrapping label keeps the size it was given, and turning AutoSize off keeps the last fitted
    // bounds.
    if (!autoSize_ || wordWrap_)
        return;
    auto& backend = vcl::Backend();
    vcl::TFontSpec spec = Font()->Spec();
    // Only the position is kept: the width becomes the display text's width and the height one
    // line of the font.
    SetBounds(Left(), Top(), backend.TextWidth(DisplayText(), spec),
              backend.FontMetrics(spec).Height);
}

void TLabel::Paint() {
    TCanvas& canvas = *Canvas();
    if (!transparent_) {
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(ClientRect());
    }
    // This is set after the fill because TBrush::SetColor makes the brush solid again; a clear
    // brush leaves the already painted background, or the parent's surface when transparent, under
    // the text.
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Font()->Assign(*Font());

    vcl::TFontMetrics metrics = vcl::Backend().FontMetrics(canvas.Font()->Spec());
    vcl::TTextLayoutOptions options;
    options.Width = ClientWidth();
    options.WordWrap = wordWrap_;
    options.ExpandTabs = true;
    options.TabWidth = vcl::kTabStopChars * metrics.AveCharWidth;
    auto lines = vcl::LayoutText(DisplayText(), options,
                                 [&](const AnsiString& s) { return canvas.TextWidth(s); });
    // Lines below the label's lower edge are cut; the label keeps its size.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int y = static_cast<int>(i) * metrics.Height;
        // For example, with a line height of 13 and a client height of 17, lines start at 0 and
        // 13; the third would start at 26, which stops the loop.
        if (y >= ClientHeight())
            break;
        for (const auto& run : lines[i].Runs)
            canvas.TextRect(ClientRect(), run.X, y, run.Text);
    }
}

bool TLabel::SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) {
    // Names not listed here go to the base class; a listed name returns true.
    if (name == "AutoSize")
        SetAutoSize(vcl::BoolFromName(value.AsIdentifier()));
    else if (name == "WordWrap")
        SetWordWrap(vcl::BoolFromName(value.AsIdentifier()));
    else if (name == "ShowAccelChar")
        SetShowAccelChar(vcl::BoolFromName(value.AsIdentifier()));
    else if (name == "Transparent")
        SetTransparent(vcl::BoolFromName(value.AsIdentifier()));
    else
        return TGraphicControl::SetProperty(name, value);
    return true;
}
