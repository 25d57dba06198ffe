#pragma once

// A private X server (Xvfb) for one test program: started on a free display, ended with it.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class XServer {
public:
    // -noreset: the server would otherwise reset when its last client leaves (a case's owner and
    // reader gone), and a connection made during the reset is refused.
    XServer() {
        xvfb_.setProgram(QStringLiteral("Xvfb"));
        xvfb_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-noreset")});
        xvfb_.start();
        if (!xvfb_.waitForStarted(10000)) return;
        QByteArray out;
        while (!out.contains('\n') && xvfb_.waitForReadyRead(10000)) out += xvfb_.readAllStandardOutput();
        if (out.trimmed().isEmpty()) return;
        display_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    }
    ~XServer() {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }
    bool ok() const { return !display_.isEmpty(); }
    const QString& display() const { return display_; }
    // The environment for X clients of this server.
    QProcessEnvironment env() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DISPLAY"), display_);
        e.insert(QStringLiteral("HOME"), home_.path());
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        return e;
    }

private:
    QProcess xvfb_;
    QString display_;
    QTemporaryDir home_;
};
