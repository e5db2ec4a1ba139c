/*
 * Maps type names to factories: registration fills one table, and Create looks a name up and calls
 * its factory, or returns null for an unknown name.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Component.h"

namespace platform {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    // Built on first use, so registrations that run before main find it ready whatever the file
    // order.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& name, Factory factory) {
    // A repeated name replaces the earlier factory.
    Table()[name] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

}  // namespace platform
