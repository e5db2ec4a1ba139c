/*
 * Turns a locale name into a language number: the codeset and modifier are cut off, the language
 * code is looked up in a table, and Chinese is split further by script and region.
 * DeviceSystemLanguage applies this to the first non-empty locale variable unless an override is
 * set. The override is atomic, so it may be set or cleared from another thread.
 */
#include "platform/device/SystemLanguage.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace platform {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which a plain char above 0x7F can be, hence
    // the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

SystemLanguage ChineseVariant(std::string_view rest) {
    // rest: what follows "zh", e.g. "_cn", "_hant_tw", "-hans".
    std::string r = Lower(rest);
    // Finds a whole subtag: a separator must stand before it, and a separator or the end after it.
    // In "_hant_tw", "tw" matches at 6. Without these checks "mo" would also match inside a longer
    // subtag, so the search goes on after a partial hit.
    auto has = [&r](std::string_view part) {
        for (size_t pos = r.find(part); pos != std::string::npos; pos = r.find(part, pos + 1)) {
            bool startOk = pos > 0 && (r[pos - 1] == '_' || r[pos - 1] == '-');
            size_t end = pos + part.size();
            bool endOk = end == r.size() || r[end] == '_' || r[end] == '-';
            if (startOk && endOk) return true;
        }
        return false;
    };
    // A script says more than a region: zh_Hant_SG is traditional.
    if (has("hant")) return SystemLanguage::ChineseTraditional;
    if (has("hans")) return SystemLanguage::ChineseSimplified;
    if (has("tw") || has("hk") || has("mo")) return SystemLanguage::ChineseTraditional;
    if (has("cn") || has("sg")) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

// Codes must be in lower case, as the lookup compares them with a lowered name. Several codes may
// share a language, such as "he" and "iw". "zh" has no entry because it is handled before the
// search.
const std::pair<const char*, SystemLanguage> kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Must stay outside the enum's values, 0 to 42, so that even Unknown can be set as an override.
constexpr int kNoOverride = -1;
std::atomic<int> g_override{kNoOverride};

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the codeset and modifier: "zh_CN.UTF-8@pinyin" -> "zh_CN".
    size_t cut = locale.find_first_of(".@");
    std::string_view name = locale.substr(0, cut);
    size_t sep = name.find_first_of("_-");
    std::string code = Lower(name.substr(0, sep));
    // The rest keeps its leading separator, which the subtag match relies on: "zh_CN" splits at 2
    // into "zh" and "_CN".
    if (code == "zh")
        return ChineseVariant(sep == std::string_view::npos ? std::string_view{} : name.substr(sep));
    for (const auto& [c, language] : kLanguageCodes)
        if (code == c) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() {
    // Loaded once, so the test and the cast see the same value even if another thread clears the
    // override in between.
    if (int o = g_override.load(); o != kNoOverride) return static_cast<SystemLanguage>(o);
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable settles it, even with Unknown: LC_ALL=C hides LANG=ja_JP.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void SetDeviceSystemLanguageOverride(SystemLanguage language) {
    g_override = static_cast<int>(language);
}
void ClearDeviceSystemLanguageOverride() {
    g_override = kNoOverride;
}

}  // namespace platform
