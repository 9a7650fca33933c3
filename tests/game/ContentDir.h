/*
 * Gives a test its own folder on disk and makes it the content root for as long as the object
 * lives. The constructor starts from an empty tree, remembers the root in force and switches over;
 * the destructor puts that root back before deleting the tree. The root and the config instances
 * are process-wide, and a second object in the same test would get the same path, so keep one
 * alive at a time.
 */
#pragma once
// A throwaway content folder for one test: files written into it, Resources pointed at it, and the
// config caches emptied before and after (they point into Resources).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.h"
#include "game/GameRegistration.h"
#include "game/content/AssetsConfig.h"
#include "game/content/GameplayConfig.h"

namespace game_tests {

class ContentDir {
public:
    ContentDir() {
        RegisterGameTypes();
        // The process id keeps parallel test runs apart. current_test_info() is null outside a
        // running test, so construct this only inside one.
        m_root =
            std::filesystem::temp_directory_path() / ("patrolday-game-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "resources");
        std::filesystem::create_directories(m_root / "scenes");
        m_previousRoot = engine::Resources::ContentRoot();
        Reset();
        engine::Resources::SetContentRoot(m_root);
    }
    ~ContentDir() {
        Reset();
        engine::Resources::SetContentRoot(m_previousRoot);
        std::filesystem::remove_all(m_root);
    }
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << text;
    }
    const std::filesystem::path& root() const { return m_root; }

private:
    static void Reset() {
        engine::Resources::Clear();
        GameplayConfig::SetInstance(nullptr);
        AssetsConfig::SetInstance(nullptr);
    }
    std::filesystem::path m_root;
    std::filesystem::path m_previousRoot;
};

} // namespace game_tests
