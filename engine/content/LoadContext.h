#pragma once
// State of one content load: the file, the JSON path of the value being read (for error messages),
// the objects of the file by local id, and the references waiting for their targets.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Fwd.h"

namespace engine {

class Object;

class LoadContext {
public:
    explicit LoadContext(std::string file) : m_file(std::move(file)) {}

    const std::string& file() const { return m_file; }
    // "objects[2].components[0].fields.m_speed"
    std::string path() const;
    void Push(std::string segment) { m_path.push_back(std::move(segment)); }
    void Pop() { m_path.pop_back(); }

    // "<file>: <path>: <message>" — the one form every content error takes.
    std::string Error(const std::string& message) const;

    void AddLocal(int64_t id, Object* object) { m_locals[id] = object; }
    Object* FindLocal(int64_t id) const {
        auto it = m_locals.find(id);
        return it != m_locals.end() ? it->second : nullptr;
    }
    bool HasLocal(int64_t id) const { return m_locals.count(id) != 0; }
    // References are resolved after the whole file is read, so they may point forwards.
    void Defer(std::function<bool(std::string& error)> fixup) { m_fixups.push_back({path(), std::move(fixup)}); }
    // Runs the deferred fixups; returns false with `error` set on the first that fails.
    bool ResolveDeferred(std::string& error);

private:
    struct Fixup {
        std::string path;
        std::function<bool(std::string&)> run;
    };
    std::string m_file;
    std::vector<std::string> m_path;
    std::unordered_map<int64_t, Object*> m_locals;
    std::vector<Fixup> m_fixups;
};

// Pushes a path segment for the lifetime of the guard.
class PathGuard {
public:
    PathGuard(LoadContext& ctx, std::string segment) : m_ctx(ctx) { m_ctx.Push(std::move(segment)); }
    ~PathGuard() { m_ctx.Pop(); }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;

private:
    LoadContext& m_ctx;
};

}  // namespace engine
