#pragma once

#include <QString>

namespace vorn {

// The outcome of an operation that can fail: empty message = success.
// Failure messages name what is wrong (the file and the line or byte offset where one applies)
// and are shown to the user as they stand.
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status Ok() { return {}; }
    static Status Fail(QString message) {
        Status s;
        s.message_ = message.isEmpty() ? QStringLiteral("unknown error") : std::move(message);
        return s;
    }
    bool ok() const { return message_.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace vorn
