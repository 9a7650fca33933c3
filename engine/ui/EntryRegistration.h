#pragma once
// Registers the text entry and scroll bar components ("engine::InputField", "engine::Scrollbar").

namespace engine {

void RegisterEntryTypes();

} // namespace engine
