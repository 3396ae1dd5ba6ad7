/*
 * Declares the parameters events may carry as small stateless classes, each tying a storage name
 * to a ValueKind. BaseEvent takes such a class as a template argument and gets its shared object
 * from ParameterTypePool. It then uses the kind to accept or refuse a value and the name as the
 * key.
 */
#pragma once

#include "analytics/ValueKind.h"

#include <string>

namespace Tessel::Analytics {

// The declared event parameters: each fixes a name and the one kind of value it takes.
class EventParameters {
public:
    // Only a scope for the nested classes, so it can't be constructed.
    EventParameters() = delete;

    // The pool builds derived classes without arguments, so each needs a default constructor.
    // Names must differ, because two classes with one name would share an entry in an event.
    class BaseParameter {
    public:
        virtual ~BaseParameter() = default;
        virtual std::string GetParameterName() const = 0;
        virtual ValueKind GetParameterType() const = 0;
    };

    class OldScore final : public BaseParameter {
    public:
        std::string GetParameterName() const override { return "old_score"; }
        ValueKind GetParameterType() const override { return ValueKind::Int; }
    };

    class NewScore final : public BaseParameter {
    public:
        std::string GetParameterName() const override { return "new_score"; }
        ValueKind GetParameterType() const override { return ValueKind::Int; }
    };

    // Needs a 64-bit integer from the caller; an int32_t has kind Int and is refused.
    class TestLong final : public BaseParameter {
    public:
        std::string GetParameterName() const override { return "test_long"; }
        ValueKind GetParameterType() const override { return ValueKind::Long; }
    };

    class TestFloat final : public BaseParameter {
    public:
        std::string GetParameterName() const override { return "test_float"; }
        ValueKind GetParameterType() const override { return ValueKind::Float; }
    };

    class TestDouble final : public BaseParameter {
    public:
        std::string GetParameterName() const override { return "test_double"; }
        ValueKind GetParameterType() const override { return ValueKind::Double; }
    };

    class TestString final : public BaseParameter {
    public:
        std::string GetParameterName() const override { return "test_string"; }
        ValueKind GetParameterType() const override { return ValueKind::String; }
    };
};

} // namespace Tessel::Analytics
