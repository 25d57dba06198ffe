#pragma once

// The review options as the window keeps them in its view file (the spin boxes' "Value", the
// step fields' "Text"), so that `vorn review` schedules with the options the window uses.

#include <QString>
#include <QStringList>

#include "Fsrs.h"
#include "Status.h"

namespace vorn::review {

// The main window's view file: the window class and number it is kept under, and the components
// of the review options in it (also the object names of the page's controls).
inline constexpr char kMainWindowViewClass[] = "Tf_VornSozluk_00";
inline constexpr int kMainWindowViewNumber = 0;
inline constexpr char kRetentionComponent[] = "seRetention";
inline constexpr char kNewPerDayComponent[] = "seNewPerDay";
inline constexpr char kLearningStepsComponent[] = "edLearningSteps";
inline constexpr char kRelearningStepsComponent[] = "edRelearningSteps";

// workingFolder/IniSozluk/FormViews/Tf_VornSozluk_00_0/ViewProps.ini (nothing is created).
QString MainWindowViewFile(const QString& workingFolder);

// Puts the options stored in the main window's view file under workingFolder into settings. A
// missing file or value leaves settings as they are; a value that cannot be used is left out and
// named in problems ("<file>: <component>: ..."). Fails only for a file that cannot be read.
Status ReadStoredReviewSettings(const QString& workingFolder, SchedulerSettings* settings,
                                QStringList* problems);

}  // namespace vorn::review
