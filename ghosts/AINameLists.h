#pragma once
// The two authored name lists of AI rivals ("Ranking/AINames"): the plain list in mixed scripts and
// the restricted one in Latin letters, digits and a few marks.

#include <string>
#include <vector>

#include "engine/content/Record.h"

namespace ZBGameplay {

struct AINameLists : engine::Record {
    static void Reflect(auto& t) {
        t.Field("m_nameList", &AINameLists::m_nameList)
            .Field("m_nameListRestricted", &AINameLists::m_nameListRestricted);
    }
    std::vector<std::string> m_nameList;
    std::vector<std::string> m_nameListRestricted;
};

} // namespace ZBGameplay
