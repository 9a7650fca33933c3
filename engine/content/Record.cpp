/*
 * Keeps the registered record types in two maps, an owning one by name and one of plain pointers
 * by C++ type, so a type can be found from either, and cuts a record's short name out of its path.
 */
#include "engine/content/Record.h"

#include <map>

namespace engine {

std::string Record::name() const {
    const size_t slash = m_resourcePath.rfind('/');
    return slash == std::string::npos ? m_resourcePath : m_resourcePath.substr(slash + 1);
}

namespace {
struct RecordStore {
    std::map<std::string, std::unique_ptr<RecordType>, std::less<>> byName;
    std::unordered_map<std::type_index, RecordType*> byType;
};
RecordStore& Store() {
    static RecordStore s_store;
    return s_store;
}
}  // namespace

RecordType* RecordRegistry::Find(std::string_view name) {
    auto it = Store().byName.find(name);
    return it != Store().byName.end() ? it->second.get() : nullptr;
}

RecordType* RecordRegistry::Find(std::type_index type) {
    auto it = Store().byType.find(type);
    return it != Store().byType.end() ? it->second : nullptr;
}

RecordType& RecordRegistry::Add(std::string name, std::type_index type) {
    // A type registered before gets its old entry back under its old name and the new name is
    // dropped; callers refill that entry.
    if (RecordType* existing = Find(type)) {
        return *existing;
    }
    auto entry = std::make_unique<RecordType>();
    entry->name = name;
    entry->type = type;
    RecordType* raw = entry.get();
    Store().byName[name] = std::move(entry);
    Store().byType[type] = raw;
    return *raw;
}

}  // namespace engine
