#pragma once

#include "Localizer.h"

namespace vorn {

// The program's own translatable texts, registered under the product "Custom Resource Strings".
namespace res {
inline constexpr char sAppName[] = "sAppName";
inline constexpr char sFile1[] = "sFile1";
inline constexpr char sClose1[] = "sClose1";
inline constexpr char sHelp[] = "sHelp";
inline constexpr char sLanguage1[] = "sLanguage1";
inline constexpr char sCheckSpelling[] = "sCheckSpelling";
inline constexpr char sDescription[] = "sDescription";
inline constexpr char sName[] = "sName";
inline constexpr char sPicture[] = "sPicture";
inline constexpr char sPrint[] = "sPrint";
inline constexpr char sRefresh[] = "sRefresh";
inline constexpr char sReload[] = "sReload";
inline constexpr char sSave[] = "sSave";
inline constexpr char sView[] = "sView";
}  // namespace res

// The fourteen texts with their built-in English values, in registration order.
std::vector<ResourceString> CustomResourceStrings();

// Registers the program's texts for as long as it lives (the program's lifetime in main).
class CustomResourceStringsRegistration {
public:
    explicit CustomResourceStringsRegistration(ResourceStringRegistry& registry);
    ~CustomResourceStringsRegistration();
    CustomResourceStringsRegistration(const CustomResourceStringsRegistration&) = delete;
    CustomResourceStringsRegistration& operator=(const CustomResourceStringsRegistration&) = delete;

private:
    ResourceStringRegistry& registry_;
};

}  // namespace vorn
