#pragma once
// A record held open by the record manager, updated while open (a counter, a close reason) and
// submitted when closed or when the session is flushed. Records of one join key share a join id
// ("event_join_id"): SetAsNewInstance makes a new one; a record made by get-or-join takes the last.

#include <map>
#include <string>

#include "framework/analytics/Schemas/BaseSchema.h"

namespace ZBAnalytics::Analytics {

class OpenSchema : public BaseSchema {
public:
    using BaseSchema::BaseSchema;

    // Join key → join id (a GUID), for the whole run.
    static inline std::map<std::string, std::string> s_jointKeys;

    virtual bool RequiresJoinKey() const { return true; }
    virtual std::string GetUniqueKeyForJoin() const = 0;
    // A new join id for this record's join key, replacing an earlier one.
    void SetAsNewInstance();
    // The base stamps, then "event_join_id" when a join id is kept for this record's key.
    void ApplySpecialParams() override;
};

} // namespace ZBAnalytics::Analytics
