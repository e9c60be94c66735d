#include "vcl/backends/win32/Win32Icon.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vcl::winapi {

namespace {
constexpr WORD kBitsPerPixel = 32; // BGRA with alpha, top row first
}

TIconHandle CreateIconFromImage(const TIconImage& image) {
    if (image.Width <= 0 || image.Height <= 0)
        return TIconHandle();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.Width;
    info.bmiHeader.biHeight = -image.Height; // top-down, as the image is stored
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TGdiObject colour(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour || !bits)
        return TIconHandle();
    // 0xAARRGGBB in memory is B, G, R, A: the DIB's own order.
    std::memcpy(bits, image.Pixels.data(), image.Pixels.size() * sizeof image.Pixels[0]);
    // The alpha channel decides; an all-clear mask leaves it to decide.
    const std::size_t maskRowBytes = static_cast<std::size_t>((image.Width + 15) / 16 * 2);
    std::vector<std::uint8_t> clear(maskRowBytes * static_cast<std::size_t>(image.Height), 0);
    TGdiObject mask(::CreateBitmap(image.Width, image.Height, 1, 1, clear.data()));
    if (!mask)
        return TIconHandle();
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmMask = static_cast<HBITMAP>(mask.Get());
    icon.hbmColor = static_cast<HBITMAP>(colour.Get());
    return TIconHandle(::CreateIconIndirect(&icon));
}

} // namespace vcl::winapi
