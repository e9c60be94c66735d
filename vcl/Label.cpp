#include "vcl/Label.h"

#include "vcl/AccelText.h"
#include "vcl/Published.h"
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
    if (!autoSize_ || wordWrap_)
        return;
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(*Font());
    SetBounds(Left(), Top(), canvas.TextWidth(DisplayText()), canvas.TextMetrics().Height);
}

void TLabel::Paint() {
    TCanvas& canvas = *Canvas();
    if (!transparent_) {
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(ClientRect());
    }
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Font()->Assign(*Font());

    vcl::TFontMetrics metrics = canvas.TextMetrics();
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
        if (y >= ClientHeight())
            break;
        for (const auto& run : lines[i].Runs)
            canvas.TextRect(ClientRect(), run.X, y, run.Text);
    }
}

bool TLabel::SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) {
    using namespace vcl;
    static const TPublishedProperty<TLabel> properties[] = {
        {"AutoSize", [](TLabel& c, const TLayoutValue& v) { c.SetAutoSize(BoolFromValue(v)); }},
        {"WordWrap", [](TLabel& c, const TLayoutValue& v) { c.SetWordWrap(BoolFromValue(v)); }},
        {"ShowAccelChar",
         [](TLabel& c, const TLayoutValue& v) { c.SetShowAccelChar(BoolFromValue(v)); }},
        {"Transparent",
         [](TLabel& c, const TLayoutValue& v) { c.SetTransparent(BoolFromValue(v)); }},
    };
    return SetPublishedProperty(*this, properties, name, value) ||
           TGraphicControl::SetProperty(name, value);
}
