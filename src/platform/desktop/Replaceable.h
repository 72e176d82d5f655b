#pragma once

// A process-wide service with a built-in default that a test may replace
// (the replacement is not owned; nullptr restores the default).
template <class Service, class Default>
class Replaceable {
public:
    Service &Current() { return replacement ? *replacement : builtIn; }
    void Replace(Service *service) { replacement = service; }

private:
    Default builtIn;
    Service *replacement = nullptr;
};
