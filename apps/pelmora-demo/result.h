#pragma once
// Result: what the application's data work returns: a value (or, for Result<>, nothing) when it was done, or a
// Failure that says in plain words what went wrong and what the user can do, with a kind the window acts on
// (a lock another user holds, a lost server, a database that may not be written, a Store made from stale rows).
//
//   Result<VendorSnapshot> loaded = store.Load(vendor);
//   if (!loaded) return loaded.failure();      // a failure passes on unchanged
//   Use(*loaded);
//
// A Result<> made without arguments is done; `return Fail(...)` and `return failure` make a failed one.

#include <QString>
#include <optional>
#include <utility>

namespace pelmora::demo {

struct Failure {
    enum class Kind {
        kOther,
        kLocked,          // another connection held the lock longer than the wait allows; retrying may succeed
        kConnectionLost,  // the server went away or cannot be reached; the next action connects again
        kPassword,        // the server wants a password, or another one
        kReadOnly,        // the database or the user's role may not be written
        kConflict,        // someone else stored the vendor since it was loaded
        kRefused,         // the data to write is not what this vendor's rows can become; nothing written
        kGone,            // the vendor is no longer stored (someone deleted it)
    };
    Kind kind = Kind::kOther;
    QString message;
};

inline Failure Fail(QString message, Failure::Kind kind = Failure::Kind::kOther) {
    return Failure{kind, std::move(message)};
}

template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    const Failure& failure() const { return failure_; }
    const QString& error() const { return failure_.message; }
    Failure::Kind kind() const { return failure_.kind; }

private:
    std::optional<T> value_;
    Failure failure_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    const Failure& failure() const { return failure_; }
    const QString& error() const { return failure_.message; }
    Failure::Kind kind() const { return failure_.kind; }

private:
    bool failed_ = false;
    Failure failure_;
};

}  // namespace pelmora::demo
