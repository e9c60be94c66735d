/*
 * Implements canvas drawing over a target fetched anew for each operation, so a canvas follows its
 * control's current position, visibility and paint state. Each primitive comes down to filled
 * rectangles or text, drawn once for each visible region piece with the surface clip set to that
 * piece. Outside a paint pass, each operation is flushed to the screen. SubtractRect builds those
 * regions by cutting holes out of them.
 */
#include "vcl/Canvas.h"

#include "vcl/Backend.h"

#include <cstdlib>

std::vector<TRect> SubtractRect(const std::vector<TRect>& region, const TRect& hole) {
    std::vector<TRect> out;
    for (const TRect& r : region) {
        // A rectangle that misses the hole passes through whole.
        TRect h = r.Intersect(hole);
        if (h.IsEmpty()) {
            out.push_back(r);
            continue;
        }
        // Up to four bands around the hole: above, below, left, right.
        TRect pieces[] = {{r.Left, r.Top, r.Right, h.Top},
                          {r.Left, h.Bottom, r.Right, r.Bottom},
                          {r.Left, h.Top, h.Left, h.Bottom},
                          {h.Right, h.Top, r.Right, h.Bottom}};
        // Empty bands are dropped. For example, {0,0,10,10} minus {3,3,6,6} gives {0,0,10,3},
        // {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
        for (const TRect& p : pieces)
            if (!p.IsEmpty())
                out.push_back(p);
    }
    return out;
}

void TCanvas::Fill(const TDrawTarget& t, const TRect& r, TRGB color) {
    // With no surface (no form, or its window is hidden) or an empty rectangle, nothing is drawn.
    if (!t.Surface || r.IsEmpty())
        return;
    // Canvas coordinates become surface coordinates by adding the target's origin.
    TRect onSurface = r.Offset(t.Origin.X, t.Origin.Y);
    for (const TRect& piece : t.Region) {
        if (piece.Intersect(onSurface).IsEmpty())
            continue;
        // Pieces that miss the rectangle are skipped; for the others, the clip limits the fill to
        // that piece.
        t.Surface->SetClip(piece);
        t.Surface->FillRect(onSurface, color);
    }
}

void TCanvas::FillRect(const TRect& r) {
    // A clear brush makes FillRect draw nothing.
    if (brush_.Style() == TBrushStyle::bsClear)
        return;
    TDrawTarget t = target_();
    Fill(t, r, ColorToRGB(brush_.Color()));
    if (t.Direct && t.Surface)
        t.Surface->Flush();
}

void TCanvas::LineTo(int x, int y) {
    TDrawTarget t = target_();
    TRGB color = ColorToRGB(pen_.Color());
    int x0 = penPos_.X, y0 = penPos_.Y;
    // Going right from (2,5) to x=6 fills {2,5,6,6}, which is pixels 2 to 5. Going left from 6 to
    // 2 fills {3,5,7,6}, which is pixels 3 to 6, still leaving out the end.
    if (y0 == y) {
        // The end point is left out: the span covers x0 up to, not including, x.
        Fill(t, x0 <= x ? TRect{x0, y, x, y + 1} : TRect{x + 1, y, x0 + 1, y + 1}, color);
    } else if (x0 == x) {
        // Vertical spans follow the same rule, leaving out the end row in either direction.
        Fill(t, y0 <= y ? TRect{x, y0, x + 1, y} : TRect{x, y + 1, x + 1, y0 + 1}, color);
    } else {
        // Other lines use Bresenham's integer stepping; the loop stops on reaching the end, so the
        // end pixel is not plotted.
        int dx = std::abs(x - x0), dy = -std::abs(y - y0);
        int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
        int err = dx + dy;
        while (x0 != x || y0 != y) {
            Fill(t, {x0, y0, x0 + 1, y0 + 1}, color);
            int e2 = 2 * err;
            if (e2 >= dy)
                err += dy, x0 += sx;
            if (e2 <= dx)
                err += dx, y0 += sy;
        }
    }
    // The pen moves to the end point even when nothing was drawn.
    penPos_ = {x, y};
    if (t.Direct && t.Surface)
        t.Surface->Flush();
}

vcl::TFontMetrics TCanvas::TextMetrics() {
    return vcl::Backend().FontMetrics(font_.Spec());
}

TSize TCanvas::TextExtent(const AnsiString& text) {
    vcl::TFontSpec spec = font_.Spec();
    auto& backend = vcl::Backend();
    // The height is the font's line height, not the text's, so even empty text has a height.
    return {backend.TextWidth(text, spec), backend.FontMetrics(spec).Height};
}

void TCanvas::Text(const TRect* clip, int x, int y, const AnsiString& text) {
    TDrawTarget t = target_();
    if (!t.Surface || text.empty())
        return;
    if (clip) {
        // The clip is cut against each region piece, and pieces it misses are dropped.
        std::vector<TRect> inside;
        TRect c = clip->Offset(t.Origin.X, t.Origin.Y);
        for (const TRect& piece : t.Region)
            if (!piece.Intersect(c).IsEmpty())
                inside.push_back(piece.Intersect(c));
        t.Region = std::move(inside);
    }
    // The background is filled over the text's extent only when the brush is solid.
    if (brush_.Style() == TBrushStyle::bsSolid) {
        TSize ext = TextExtent(text);
        Fill(t, Bounds(x, y, ext.Width, ext.Height), ColorToRGB(brush_.Color()));
    }
    vcl::TFontSpec spec = font_.Spec();
    TRGB color = ColorToRGB(font_.Color());
    // The text position is moved into surface coordinates, like the fills.
    TPoint cell{x + t.Origin.X, y + t.Origin.Y};
    for (const TRect& piece : t.Region) {
        t.Surface->SetClip(piece);
        t.Surface->DrawText(cell, text, spec, color);
    }
    if (t.Direct)
        t.Surface->Flush();
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    Text(nullptr, x, y, text);
}

void TCanvas::TextRect(const TRect& clip, int x, int y, const AnsiString& text) {
    Text(&clip, x, y, text);
}

void TCanvas::Flush() {
    TDrawTarget t = target_();
    if (t.Surface)
        t.Surface->Flush();
}
