#include "vcl/backends/fltk/FontconfigSetup.h"

#include <fontconfig/fontconfig.h>

namespace vcl::fltk {

namespace {

// Debian's fonts-wine: "MS Sans Serif" with the original's metrics as bitmap strikes.
constexpr const char* kRasterFontFiles[] = {"/usr/share/wine/fonts/ms_sans_serif.ttf"};

// Accepting wins over the system's rejection of bitmap fonts; crisp pixels, no smoothing.
constexpr const char* kRasterFontRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <selectfont><acceptfont><pattern>
    <patelt name="family"><string>MS Sans Serif</string></patelt>
  </pattern></acceptfont></selectfont>
  <match target="font">
    <test name="family"><string>MS Sans Serif</string></test>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
    <edit name="embolden" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

} // namespace

void AddRasterFonts() {
    static bool added = false;
    if (added || !FcInit())
        return;
    added = true;
    FcConfig* config = FcConfigGetCurrent();
    // A rescan would rebuild the configuration without the fonts added here.
    FcConfigSetRescanInterval(config, 0);
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kRasterFontRules),
                                   FcFalse);
    for (const char* file : kRasterFontFiles)
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
}

} // namespace vcl::fltk
