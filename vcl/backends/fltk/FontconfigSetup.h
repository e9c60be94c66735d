// Makes the platform's raster fonts that live outside fontconfig's folders (Debian's
// fonts-wine) visible to this process, accepted although the system rejects bitmap
// fonts, and drawn without anti-aliasing as a raster font is.
#pragma once

namespace vcl::fltk {

// Safe to call more than once; does nothing for files that are not installed.
void AddRasterFonts();

} // namespace vcl::fltk
