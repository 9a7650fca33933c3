/*
 * Line texts are copied into the last block and found through a queue of views; block numbers that
 * keep counting across removals tie each line to its block, so blocks can be freed from the front.
 */
#include "debugmenu/logger/LineStore.h"

#include <algorithm>
#include <cstring>

namespace ZBDebug::DebugMenu {

LineStore::LineStore(const LineStore& other) {
    for (std::string_view line : other) {
        Push(line);
    }
}

LineStore& LineStore::operator=(const LineStore& other) {
    if (this != &other) {
        LineStore copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void LineStore::Push(std::string_view line) {
    // A line is never split over two blocks: when the rest of the last one is too short a new
    // block starts, larger than BLOCK_SIZE if the line needs it.
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < line.size()) {
        Block block;
        block.capacity = std::max(BLOCK_SIZE, line.size());
        block.data = std::make_unique<char[]>(block.capacity);
        m_blocks.push_back(std::move(block));
    }
    Block& block = m_blocks.back();
    char* at = block.data.get() + block.used;
    if (!line.empty()) {
        std::memcpy(at, line.data(), line.size());
    }
    block.used += line.size();
    ++block.lines;
    m_lines.push_back({std::string_view(at, line.size()), m_firstBlock + m_blocks.size() - 1});
}

void LineStore::PopFront() {
    if (m_lines.empty()) {
        return;
    }
    const uint64_t block = m_lines.front().block;
    m_lines.pop_front();
    // With m_firstBlock at 3, a line of block 4 is counted off in m_blocks[1].
    --m_blocks[static_cast<size_t>(block - m_firstBlock)].lines;
    // Emptied blocks at the front go, but never the one that is being filled.
    while (m_blocks.size() > 1 && m_blocks.front().lines == 0) {
        m_blocks.pop_front();
        ++m_firstBlock;
    }
}

} // namespace ZBDebug::DebugMenu
