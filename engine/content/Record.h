#pragma once
// Authored records (tuning, levels, drivers, ...): plain data loaded from content by resource path,
// shared read-only and alive for the whole run.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

class RecordCheck;

class Record {
public:
    virtual ~Record() = default;
    // "Levels/Level01": the resource path the record was loaded from (empty for one made in code).
    const std::string& resourcePath() const { return m_resourcePath; }
    // The last segment of the path, like an asset's name.
    std::string name() const;

private:
    friend class Resources;
    std::string m_resourcePath;
};

struct RecordType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Record>()> create;
    std::function<void*(Record&)> cast;
    std::vector<FieldInfo> fields;
    // Runs once the fields are loaded; a failed check refuses the record (see RecordCheck).
    std::function<void(const Record&, RecordCheck&)> check;

    const FieldInfo* FindField(std::string_view fieldName) const {
        for (const auto& f : fields) {
            if (f.name == fieldName) {
                return &f;
            }
        }
        return nullptr;
    }
};

class RecordRegistry {
public:
    static RecordType* Find(std::string_view name);
    static RecordType* Find(std::type_index type);
    static RecordType& Add(std::string name, std::type_index type);
};

}  // namespace engine
