/*
 * A bevelled container control. Its client area is ringed by an outer bevel, a border in the panel
 * colour and an inner bevel, and AlignRect insets children by the same widths. An optional single
 * border is painted as a two-pixel sunken edge on the window canvas, outside the client area. The
 * caption is painted centred on one line, and CaptionRect repeats that placement in form
 * coordinates so that AccessibleName can tell whether any of the caption stays uncovered.
 */
#include "vcl/Panel.h"

#include "vcl/Frame3D.h"
#include "vcl/layout/ValueConversion.h"

namespace {

// The size a new panel has until a layout or the program sets one.
constexpr TSize kDefaultSize{185, 41};

constexpr int kSunkenEdge = 2;

TBevelCut BevelFromName(const AnsiString& name) {
    static const std::pair<const char*, TBevelCut> table[] = {{"bvNone", TBevelCut::bvNone},
                                                              {"bvLowered", TBevelCut::bvLowered},
                                                              {"bvRaised", TBevelCut::bvRaised},
                                                              {"bvSpace", TBevelCut::bvSpace}};
    // The third argument names the kind of value that ValueFromName reports on a name it does not
    // recognise.
    return vcl::ValueFromName(name, table, "einen Rand");
}

// Lowered: shadow above and left, highlight below and right; raised the reverse.
void BevelColors(TBevelCut cut, TColor& topLeft, TColor& bottomRight) {
    // Only bvLowered gets the shadow at the top left; bvRaised and bvSpace both get the highlight
    // there.
    topLeft = cut == TBevelCut::bvLowered ? clBtnShadow : clBtnHighlight;
    bottomRight = cut == TBevelCut::bvLowered ? clBtnHighlight : clBtnShadow;
}

} // namespace

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, kDefaultSize.Width, kDefaultSize.Height);
    SetColor(clBtnFace);
}

void TPanel::SetBorderStyle(TBorderStyle v) {
    borderStyle_ = v;
    // A change of border style changes BorderInset and so the client area, which is why the
    // children are realigned.
    Realign();
    Invalidate();
}

int TPanel::BorderInset() const {
    // The two pixels match the two one-pixel rings that PaintBorder draws.
    return borderStyle_ == TBorderStyle::bsSingle ? kSunkenEdge : 0;
}

TRect TPanel::AlignRect() const {
    // For example, with a border width of 0, a raised outer bevel, no inner bevel and a bevel
    // width of 1, the inset is 1, so a 185 by 41 client gives {1, 1, 184, 40}.
    int inset = borderWidth_;
    if (bevelOuter_ != TBevelCut::bvNone)
        inset += bevelWidth_;
    if (bevelInner_ != TBevelCut::bvNone)
        inset += bevelWidth_;
    TRect r = ClientRect();
    return {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

void TPanel::PaintBorder() {
    if (borderStyle_ != TBorderStyle::bsSingle)
        return;
    TRect r{0, 0, Width(), Height()};
    // The shadow and highlight ring comes first, then the dark-shadow and light ring, drawn on the
    // window canvas because the edge lies outside the client area.
    Frame3D(*WindowCanvas(), r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(*WindowCanvas(), r, cl3DDkShadow, cl3DLight, 1);
}

void TPanel::Paint() {
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    TColor topLeft, bottomRight;
    if (bevelOuter_ != TBevelCut::bvNone) {
        BevelColors(bevelOuter_, topLeft, bottomRight);
        Frame3D(canvas, r, topLeft, bottomRight, bevelWidth_);
    }
    // The border ring is painted in the panel's own colour, between the two bevels, in the same
    // order that AlignRect adds up their widths.
    Frame3D(canvas, r, Color(), Color(), borderWidth_);
    if (bevelInner_ != TBevelCut::bvNone) {
        BevelColors(bevelInner_, topLeft, bottomRight);
        Frame3D(canvas, r, topLeft, bottomRight, bevelWidth_);
    }
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(r);
    // This comes after the fill because setting a brush colour makes the brush solid; a clear
    // brush lets the caption draw over the fill without a background of its own.
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Font()->Assign(*Font());
    // Centred on one line; opaque children cover it where they lie.
    TSize text = canvas.TextExtent(Caption());
    // For example, inside {1, 1, 184, 40} a caption 30 by 13 gets top (1 + 40 - 13) / 2 = 14 and
    // left 1 + (183 - 30) / 2 = 77.
    int top = (r.Top + r.Bottom - text.Height) / 2;
    int left = r.Left + (r.Width() - text.Width) / 2;
    canvas.TextRect(r, left, top, Caption());
}

TRect TPanel::CaptionRect() const {
    // As Paint lays it out: centred on one line inside the bevels, clipped to them.
    vcl::TFontSpec spec = Font()->Spec();
    int width = vcl::Backend().TextWidth(Caption(), spec);
    int height = vcl::Backend().FontMetrics(spec).Height;
    TRect r = AlignRect();
    TRect text =
        Bounds(r.Left + (r.Width() - width) / 2, (r.Top + r.Bottom - height) / 2, width, height);
    TPoint o = ClientOrigin();
    // The rectangle is clipped to the area inside the bevels, then moved by the client origin into
    // form coordinates.
    return text.Intersect(r).Offset(o.X, o.Y);
}

AnsiString TPanel::AccessibleName() const {
    if (Caption().empty())
        return {};
    // The visible part of the caption starts as its rectangle cut to the panel's visible
    // rectangle, and each opaque child's rectangle is subtracted from the pieces left.
    std::vector<TRect> shown{CaptionRect().Intersect(VisibleRect())};
    for (const TRect& child : OpaqueChildRects())
        shown = SubtractRect(shown, child);
    bool anyShown = false;
    for (const TRect& r : shown)
        anyShown = anyShown || !r.IsEmpty();
    // An empty caption, or one covered entirely, gives an empty name.
    return anyShown ? Caption() : AnsiString();
}

bool TPanel::SetProperty(const AnsiString& name, const vcl::TLayoutValue& value) {
    // Names not listed here go to the base class; a listed name returns true.
    if (name == "BevelOuter")
        SetBevelOuter(BevelFromName(value.AsIdentifier()));
    else if (name == "BevelInner")
        SetBevelInner(BevelFromName(value.AsIdentifier()));
    else if (name == "BevelWidth")
        SetBevelWidth(static_cast<int>(value.AsInteger()));
    else if (name == "BorderWidth")
        SetBorderWidth(static_cast<int>(value.AsInteger()));
    else if (name == "BorderStyle") {
        static const std::pair<const char*, TBorderStyle> table[] = {
            {"bsNone", TBorderStyle::bsNone}, {"bsSingle", TBorderStyle::bsSingle}};
        SetBorderStyle(vcl::ValueFromName(value.AsIdentifier(), table, "BorderStyle"));
    } else
        return TCustomControl::SetProperty(name, value);
    return true;
}
