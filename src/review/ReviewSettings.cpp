/*
 * Reads the main window's stored view file and copies the retention, the new cards per day and the
 * two step lists into a SchedulerSettings. Each value is optional, and an unusable one is reported
 * in problems while the setting keeps its old value. Only a file that exists but cannot be opened,
 * or that ParseViewProps rejects, makes the call fail.
 */
#include "ReviewSettings.h"

#include <QFile>

#include "ViewStore.h"

namespace vorn::review {

QString MainWindowViewFile(const QString& workingFolder) {
    return workingFolder + QStringLiteral("/IniSozluk/FormViews/") +
           QLatin1String(kMainWindowViewClass) + QLatin1Char('_') +
           QString::number(kMainWindowViewNumber) + QStringLiteral("/ViewProps.ini");
}

Status ReadStoredReviewSettings(const QString& workingFolder, SchedulerSettings* settings,
                                QStringList* problems) {
    const QString file = MainWindowViewFile(workingFolder);
    QFile f(file);
    // A missing view file is not an error: settings keep whatever values the caller put in them.
    if (!f.exists()) return Status::Ok();
    if (!f.open(QIODevice::ReadOnly))
        return Status::Fail(QStringLiteral("%1: %2").arg(file, f.errorString()));
    ViewProps props;
    // A parse failure returns before any setting is touched, so the settings are never half filled
    // from a broken file.
    if (Status s = ParseViewProps(f.readAll(), file, &props); !s) return s;
    const auto refuse = [&](const char* component, const QString& why) {
        problems->append(QStringLiteral("%1: %2: %3").arg(file, QLatin1String(component), why));
    };
    if (const QString* v = props.value(QLatin1String(kRetentionComponent), QStringLiteral("Value"))) {
        bool ok = false;
        const double r = v->trimmed().toDouble(&ok);
        // The range test is inclusive at both ends; text that is not a number leaves ok false and
        // is refused the same way as an out-of-range value.
        if (ok && r >= SchedulerSettings::kMinRetention && r <= SchedulerSettings::kMaxRetention)
            settings->retention = r;
        else
            refuse(kRetentionComponent, QStringLiteral("\"%1\" is no retention from %2 to %3")
                                            .arg(*v)
                                            .arg(SchedulerSettings::kMinRetention)
                                            .arg(SchedulerSettings::kMaxRetention));
    }
    if (const QString* v = props.value(QLatin1String(kNewPerDayComponent), QStringLiteral("Value"))) {
        // ViewIntValue is given the bounds 0 and 9999; an empty result is refused and newPerDay is
        // left as it was.
        if (const auto n = ViewIntValue(*v, 0, 9999)) settings->newPerDay = *n;
        else refuse(kNewPerDayComponent, QStringLiteral("\"%1\" is no number of new cards").arg(*v));
    }
    const auto steps = [&](const char* component, QList<int>* out) {
        const QString* v = props.value(QLatin1String(component), QStringLiteral("Text"));
        if (!v) return;
        QList<int> parsed;
        // The list is replaced only when the whole text parses, so a bad step text keeps the old
        // steps rather than leaving a partial list.
        if (Status s = ParseSteps(*v, &parsed); s) *out = parsed;
        else refuse(component, s.message());
    };
    steps(kLearningStepsComponent, &settings->learningSteps);
    steps(kRelearningStepsComponent, &settings->relearningSteps);
    return Status::Ok();
}

}  // namespace vorn::review
