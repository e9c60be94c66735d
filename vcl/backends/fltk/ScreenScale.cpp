#include "vcl/backends/fltk/ScreenScale.h"

#include <X11/Xresource.h>
#include <X11/extensions/Xrender.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace vcl::fltk {

namespace {

// The resolution X desktops call 1x.
constexpr double kBaseDpi = 96;
// A resolution half a step above a whole factor already asks for the next one up.
constexpr double kRoundingHalf = 0.5;
constexpr const char* kWhitespace = " \t";

std::string_view Trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// A whole number of at least 1, nothing else in the text.
std::optional<TScreenScale> WholeFactor(const char* text) {
    if (!text)
        return std::nullopt;
    std::string_view digits(text);
    int factor = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), factor);
    if (error != std::errc{} || end != digits.data() + digits.size() || factor < 1)
        return std::nullopt;
    return TScreenScale(factor);
}

struct TDatabaseDeleter {
    void operator()(XrmDatabase database) const { XrmDestroyDatabase(database); }
};

std::optional<TScreenScale> DpiFactor(const char* resources) {
    if (!resources)
        return std::nullopt;
    XrmInitialize();
    std::unique_ptr<_XrmHashBucketRec, TDatabaseDeleter> database(XrmGetStringDatabase(resources));
    char* type = nullptr;
    XrmValue value{};
    // Names and class as Xft asks for its own resources (through XGetDefault).
    if (!database || !XrmGetResource(database.get(), "Xft.dpi", "Program.Name", &type, &value) ||
        !value.addr)
        return std::nullopt;
    std::string_view number = Trimmed(static_cast<const char*>(value.addr));
    // Read as C reads it, whatever the process's locale (from_chars of a double is younger
    // than the oldest compiler the release is built with).
    std::istringstream in{std::string(number)};
    in.imbue(std::locale::classic());
    double dpi = 0;
    if (!(in >> dpi) || in.peek() != std::char_traits<char>::eof() || !std::isfinite(dpi) ||
        dpi <= 0)
        return std::nullopt;
    double steps = std::floor(dpi / kBaseDpi + kRoundingHalf);
    return TScreenScale(static_cast<int>(std::fmin(steps, TScreenScale::kLargest)));
}

} // namespace

TScreenScale ChooseScreenScale(const TScaleSources& sources) {
    if (auto forced = WholeFactor(sources.SetupScale))
        return *forced;
    if (auto desktop = WholeFactor(sources.GdkScale))
        return *desktop;
    return DpiFactor(sources.Resources).value_or(TScreenScale{});
}

TScreenScale ScreenScaleOf(Display* display) {
    TScreenScale scale = ChooseScreenScale(
        {std::getenv("SETUP_SCALE"), std::getenv("GDK_SCALE"), XResourceManagerString(display)});
    int event = 0, error = 0;
    if (scale.Enlarges() && !XRenderQueryExtension(display, &event, &error))
        return TScreenScale{};
    return scale;
}

} // namespace vcl::fltk
