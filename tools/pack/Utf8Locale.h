// Switches the calling thread to the C.UTF-8 locale for its lifetime, so libraries that
// convert names through the locale take UTF-8 names as they are, whatever LANG says.
#pragma once

#include "win32/Exception.h"

#include <locale.h>

namespace pack {

class Utf8Locale {
public:
    Utf8Locale() : locale_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {
        if (locale_ == nullptr)
            throw Exception("the C.UTF-8 locale is not available");
        previous_ = ::uselocale(locale_);
    }
    ~Utf8Locale() {
        ::uselocale(previous_);
        ::freelocale(locale_);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t locale_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

} // namespace pack
