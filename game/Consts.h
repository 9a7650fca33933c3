#pragma once
// Names shared by content and code.

struct Consts {
    // The tag of every AI car object; contacts and ray checks recognise cars by it.
    static constexpr const char* TAG_CAR = "AICar";
};
