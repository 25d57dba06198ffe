// The floor of the start-up benchmark: the least a Qt Widgets program does to show a window with
// an (empty) table view. Ends once the table has been painted, as vornsozluk does under
// VORN_QUIT_ON_FIRST_PAINT.
#include <QApplication>
#include <QTableView>
#include <QTimer>

namespace {
struct QuitOnPaint : QObject {
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTableView view;
    view.viewport()->installEventFilter(new QuitOnPaint(&view));
    view.showMaximized();
    return app.exec();
}
