/*
 * Looks up named data blobs, ignoring case. Blobs registered at run time come first, then the
 * program file's own module resources. Unregistering a name hides it from later lookups, including
 * a module resource of the same name, until it is registered again.
 */
#include "vcl/Resources.h"

#include "win32/ModuleResource.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace vcl {

namespace {

AnsiString Key(const AnsiString& name) {
    // Names are upper-cased, so "Main" and "MAIN" share one entry.
    AnsiString k = name;
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return k;
}

std::map<AnsiString, std::string_view>& Table() {
    static std::map<AnsiString, std::string_view> table;
    return table;
}

// Resources of the program file cannot be removed; taken away, they are hidden.
std::set<AnsiString>& Hidden() {
    static std::set<AnsiString> hidden;
    return hidden;
}

} // namespace

void RegisterResource(const AnsiString& name, std::string_view data) {
    // Only a string_view is stored, so the caller's data has to outlive its registration.
    // Registering a name also makes it visible again after an unregister.
    Table()[Key(name)] = data;
    Hidden().erase(Key(name));
}

std::optional<std::string_view> FindResource(const AnsiString& name) {
    const AnsiString key = Key(name);
    if (Hidden().count(key))
        return std::nullopt;
    auto it = Table().find(key);
    if (it == Table().end())
        return win32::FindModuleResource(name);
    return it->second;
}

std::optional<std::string_view> UnregisterResource(const AnsiString& name) {
    // The data found beforehand is returned. The name is then hidden whether or not it existed, so
    // a module resource behind it disappears too.
    auto found = FindResource(name);
    Table().erase(Key(name));
    Hidden().insert(Key(name));
    return found;
}

} // namespace vcl
