#pragma once

namespace Tessel::Analytics {

// Kept from the framework's test scaffolding; it is not an analytics event.
class TestEvent {
public:
    TestEvent() = default;
};

} // namespace Tessel::Analytics
