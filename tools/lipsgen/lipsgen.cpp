// Draws the mouth pictures of the lips window: one JPEG per viseme id 0 (silence) to 21, named
// viseme_<id>.jpg, into the folder given on the command line. Each picture shows the lower part
// of a face with the mouth in the shape of that viseme and, in a corner, the id and its phones.
//
// Visemes and phones: 0 silence; 1 ae ax ah; 2 aa; 3 ao; 4 ey eh uh; 5 er; 6 y iy ih; 7 w uw;
// 8 ow; 9 aw; 10 oy; 11 ay; 12 h; 13 r; 14 l; 15 s z; 16 sh ch jh zh; 17 th dh; 18 f v;
// 19 d t n; 20 k g ng; 21 p b m.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

enum Tongue { NoTongue, TongueLow, TongueUp, TongueBetweenTeeth };

struct Mouth {
    double openW;     // half width of the opening
    double openH;     // half height of the opening (0: closed)
    double lip;       // lip thickness
    double round;     // 0 spread .. 1 rounded and pushed forward
    bool teethTop;
    bool teethBottom;
    Tongue tongue;
    bool lipUnderTeeth;  // f, v: the lower lip under the upper teeth
    bool pressed;        // p, b, m: the lips pressed together
    const char* phones;
};

const Mouth kMouths[22] = {
    {40, 0, 9, 0.2, false, false, NoTongue, false, false, "silence"},
    {38, 16, 9, 0.2, true, false, TongueLow, false, false, "ae ax ah"},
    {34, 25, 9, 0.3, true, false, TongueLow, false, false, "aa"},
    {25, 22, 10, 0.7, true, false, TongueLow, false, false, "ao"},
    {40, 12, 9, 0.1, true, true, TongueLow, false, false, "ey eh uh"},
    {23, 12, 11, 0.7, true, false, NoTongue, false, false, "er"},
    {46, 6, 8, 0.0, true, true, NoTongue, false, false, "y iy ih"},
    {11, 10, 12, 1.0, false, false, NoTongue, false, false, "w uw"},
    {17, 16, 12, 0.9, false, false, TongueLow, false, false, "ow"},
    {32, 20, 10, 0.5, true, false, TongueLow, false, false, "aw"},
    {20, 16, 11, 0.8, true, false, TongueLow, false, false, "oy"},
    {38, 21, 9, 0.2, true, false, TongueLow, false, false, "ay"},
    {36, 12, 9, 0.2, true, true, TongueLow, false, false, "h"},
    {21, 10, 11, 0.7, true, true, NoTongue, false, false, "r"},
    {34, 14, 9, 0.2, true, true, TongueUp, false, false, "l"},
    {41, 5, 9, 0.1, true, true, NoTongue, false, false, "s z"},
    {25, 10, 11, 0.75, true, true, NoTongue, false, false, "sh ch jh zh"},
    {36, 9, 9, 0.2, true, true, TongueBetweenTeeth, false, false, "th dh"},
    {38, 4, 9, 0.2, true, false, NoTongue, true, false, "f v"},
    {38, 8, 9, 0.2, true, true, TongueUp, false, false, "d t n"},
    {36, 14, 9, 0.2, true, true, TongueLow, false, false, "k g ng"},
    {39, 0, 10, 0.2, false, false, NoTongue, false, true, "p b m"},
};

constexpr int kWidth = 220;
constexpr int kHeight = 144;
constexpr double kScale = 1.25;

const QColor kLip(192, 92, 88);
const QColor kLipDark(140, 52, 52);
const QColor kInside(58, 14, 16);
const QColor kTeeth(250, 248, 240);
const QColor kTongue(217, 112, 122);

void DrawFace(QPainter& p) {
    QLinearGradient skin(0, 0, 0, kHeight);
    skin.setColorAt(0, QColor(244, 206, 176));
    skin.setColorAt(1, QColor(226, 170, 136));
    p.fillRect(QRect(0, 0, kWidth, kHeight), skin);
    // nostrils and the groove above the lip
    QRadialGradient nose(QPointF(110, 4), 30);
    nose.setColorAt(0, QColor(250, 216, 190));
    nose.setColorAt(1, QColor(244, 206, 176, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(nose);
    p.drawEllipse(QPointF(110, 4), 30, 16);
    p.setPen(QPen(QColor(176, 118, 94), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(78, -6, 64, 26), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 70, 56));
    p.drawEllipse(QPointF(98, 13), 6, 3);
    p.drawEllipse(QPointF(122, 13), 6, 3);
    p.setPen(QPen(QColor(214, 158, 128), 1.6));
    p.drawLine(QPointF(104, 28), QPointF(102, 44));
    p.drawLine(QPointF(116, 28), QPointF(118, 44));
    // chin
    p.setPen(QPen(QColor(206, 150, 118), 2));
    p.drawArc(QRectF(70, 122, 80, 30), 20 * 16, 140 * 16);
}

void DrawMouth(QPainter& p, const Mouth& m) {
    const QPointF c(kWidth / 2.0, 80);
    const double ow = (m.openW + m.lip + (1.0 - m.round) * 10) * kScale;
    const double oh = (m.openH + m.lip * (m.pressed ? 1.25 : 1.6)) * kScale;
    const double iw = m.openW * kScale;
    const double ih = m.openH * kScale;

    // The lips: the outer shape, with a cupid's bow on a spread mouth.
    QPainterPath outer;
    outer.addEllipse(c, ow, oh);
    QRadialGradient lipShade(c, ow);
    lipShade.setColorAt(0, kLip.lighter(112));
    lipShade.setColorAt(1, kLip.darker(108));
    p.setPen(QPen(kLipDark, 1.4));
    p.setBrush(lipShade);
    p.drawPath(outer);
    if (m.round < 0.6) {
        p.setPen(QPen(kLipDark, 1.2));
        p.drawLine(QPointF(c.x() - 6, c.y() - oh + 2), QPointF(c.x(), c.y() - oh + 5));
        p.drawLine(QPointF(c.x(), c.y() - oh + 5), QPointF(c.x() + 6, c.y() - oh + 2));
    }
    if (m.round > 0.6) {  // puckered: folds of the pushed lips
        p.setPen(QPen(kLipDark.lighter(120), 1));
        for (int k = -2; k <= 2; ++k) {
            if (k == 0) continue;
            const double x = c.x() + k * ow / 3.2;
            p.drawLine(QPointF(x, c.y() - oh * 0.85), QPointF(x * 0.96 + c.x() * 0.04, c.y() - ih - 2));
            p.drawLine(QPointF(x, c.y() + oh * 0.85), QPointF(x * 0.96 + c.x() * 0.04, c.y() + ih + 2));
        }
    }

    if (ih <= 0) {  // closed
        p.setPen(QPen(kLipDark.darker(m.pressed ? 140 : 110), m.pressed ? 3.2 : 2.0,
                      Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() - iw, c.y()), QPointF(c.x() + iw, c.y()));
        if (m.pressed) {  // the lips bulge where they are pressed
            p.setPen(QPen(kLip.lighter(125), 1.5));
            p.drawArc(QRectF(c.x() - iw * 0.7, c.y() - oh * 0.8, iw * 1.4, oh * 0.6), 30 * 16, 120 * 16);
            p.drawArc(QRectF(c.x() - iw * 0.7, c.y() + oh * 0.2, iw * 1.4, oh * 0.6), 210 * 16, 120 * 16);
        }
        return;
    }

    // The opening, with teeth and tongue inside it.
    QPainterPath opening;
    opening.addEllipse(c, iw, ih);
    p.setPen(QPen(kLipDark.darker(130), 1.2));
    p.setBrush(kInside);
    p.drawPath(opening);
    p.save();
    p.setClipPath(opening);
    p.setPen(Qt::NoPen);
    if (m.tongue == TongueLow) {
        p.setBrush(kTongue);
        p.drawEllipse(QPointF(c.x(), c.y() + ih * 0.85), iw * 0.8, ih * 0.6);
    } else if (m.tongue == TongueUp) {
        p.setBrush(kTongue);
        p.drawEllipse(QPointF(c.x(), c.y() + ih * 0.9), iw * 0.75, ih * 0.7);
        p.drawEllipse(QPointF(c.x(), c.y() - ih * 0.15), iw * 0.25, ih * 0.55);
    }
    const double teeth = std::min(ih * 0.45, 9.0 * kScale);
    const auto teethRow = [&](double top, double height) {
        p.setBrush(kTeeth);
        p.setPen(QPen(QColor(205, 200, 190), 0.8));
        p.drawRect(QRectF(c.x() - iw, top, 2 * iw, height));
        for (double x = c.x() - 4 * 7 * kScale; x <= c.x() + 4 * 7 * kScale; x += 7 * kScale)
            p.drawLine(QPointF(x, top), QPointF(x, top + height));
    };
    if (m.teethTop) teethRow(c.y() - ih, teeth);
    if (m.teethBottom) teethRow(c.y() + ih - teeth * 0.8, teeth * 0.8);
    p.restore();

    if (m.tongue == TongueBetweenTeeth) {
        p.setPen(QPen(kTongue.darker(120), 1));
        p.setBrush(kTongue);
        p.drawEllipse(QPointF(c.x(), c.y() + ih * 0.35), iw * 0.55, 5.5 * kScale);
    }
    if (m.lipUnderTeeth) {  // the upper teeth rest on the lower lip
        p.setPen(QPen(QColor(205, 200, 190), 0.8));
        p.setBrush(kTeeth);
        const QRectF rest(c.x() - iw * 0.8, c.y() - ih, iw * 1.6, ih + 5 * kScale);
        p.drawRoundedRect(rest, 2, 2);
        for (double x = rest.left() + 7 * kScale; x < rest.right(); x += 7 * kScale)
            p.drawLine(QPointF(x, rest.top()), QPointF(x, rest.bottom()));
    }
}

QImage Picture(int id) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFace(p);
    DrawMouth(p, kMouths[id]);
    QFont f;
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(90, 60, 50));
    p.drawText(QRect(6, kHeight - 18, kWidth - 12, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1  %2").arg(id).arg(QLatin1String(kMouths[id].phones)));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lipsgen OUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int id = 0; id < 22; ++id) {
        const QString file = out.filePath(QStringLiteral("viseme_%1.jpg").arg(id));
        if (!Picture(id).save(file, "JPG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
