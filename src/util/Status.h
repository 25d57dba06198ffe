#pragma once

#include <QString>

namespace vorn {

// The outcome of an operation that can fail: empty message = success.
// Failure messages name what is wrong (the file and the line or byte offset where one applies)
// and are shown to the user as they stand.
class [[nodiscard]] Status {
public:
    // Failures a caller may want to treat apart from the others.
    enum class Code {
        None,
        ChangedOnDisk,  // the file was changed by someone else since it was read; not written
        ReadOnly,       // the file is write-protected (read-only to this user); not written
    };

    Status() = default;
    static Status Ok() { return {}; }
    static Status Fail(QString message, Code code = Code::None) {
        Status s;
        s.message_ = message.isEmpty() ? QStringLiteral("unknown error") : std::move(message);
        s.code_ = code;
        return s;
    }
    bool ok() const { return message_.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const QString& message() const { return message_; }
    Code code() const { return code_; }

private:
    QString message_;
    Code code_ = Code::None;
};

}  // namespace vorn
