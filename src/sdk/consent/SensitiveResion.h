#pragma once
// The regions whose players must agree to the maker's use of their data before any service
// starts: upper-case two-letter country codes, compared exactly ("de" is not "DE").
#include <set>
#include <string>

namespace Mabble {

class SensitiveResion {
  public:
    static const std::set<std::string>& SensitiveRegions();
    static bool IsInSensitiveRegion();
    static bool IsSensitive(const std::string& regionCode);
};

}  // namespace Mabble
