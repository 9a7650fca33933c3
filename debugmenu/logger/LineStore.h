#pragma once
// The log viewer's kept lines: texts packed into large shared blocks rather than one allocation each (a
// busy log adds tens of thousands of lines), read back as string views. Lines go in at the back and out
// at the front; a block is freed once its last line is gone.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

namespace ZBDebug::DebugMenu {

class LineStore {
public:
    static constexpr size_t BLOCK_SIZE = 64 * 1024;

    LineStore() = default;
    // A copy packs the same lines into blocks of its own; a move keeps the blocks (and the views).
    LineStore(const LineStore& other);
    LineStore& operator=(const LineStore& other);
    LineStore(LineStore&&) noexcept = default;
    LineStore& operator=(LineStore&&) noexcept = default;

    void Push(std::string_view line);
    void PopFront();
    size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }
    std::string_view operator[](size_t i) const { return m_lines[i].text; }
    std::string_view front() const { return m_lines.front().text; }
    std::string_view back() const { return m_lines.back().text; }

    class Iterator {
    public:
        explicit Iterator(const LineStore& store, size_t at) : m_store(&store), m_at(at) {}
        std::string_view operator*() const { return (*m_store)[m_at]; }
        Iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        const LineStore* m_store;
        size_t m_at;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

private:
    struct Block {
        std::unique_ptr<char[]> data;
        size_t capacity = 0;
        size_t used = 0;
        size_t lines = 0; // lines still kept in it
    };
    struct Line {
        std::string_view text;
        uint64_t block; // which block holds it (counted from the first block ever made)
    };

    std::deque<Block> m_blocks;
    uint64_t m_firstBlock = 0; // the number of m_blocks.front()
    std::deque<Line> m_lines;
};

} // namespace ZBDebug::DebugMenu
