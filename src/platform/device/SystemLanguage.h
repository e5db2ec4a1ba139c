#pragma once
// The device's language, in the engine's system-language numbers. On a desktop it comes from the
// process locale: LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not empty), as
// "ll_RR.codeset@modifier" ("zh_CN.UTF-8", "ja_JP", "en").
#include <string_view>

namespace platform {

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,  // Chinese without a region or script that says which
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The language of a locale name. Chinese is simplified for the regions CN and SG and the script
// Hans, traditional for TW, HK and MO and the script Hant, plain Chinese otherwise. "C", "POSIX" and
// unknown languages give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The device's language: the override when one is set, else the process locale's.
SystemLanguage DeviceSystemLanguage();
// Replaces the device's language for this process (tests, tools) until cleared.
void SetDeviceSystemLanguageOverride(SystemLanguage language);
void ClearDeviceSystemLanguageOverride();

}  // namespace platform
