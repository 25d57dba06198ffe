#pragma once

// The history as an Anki deck: the package (.apkg) that Anki 2.1 and later import. A zip of
//   collection.anki2   SQLite, Anki's schema 11 (col, notes, cards, revlog, graves and their
//                      indexes; the note type and the decks as JSON in col)
//   media              JSON: {"0": "vorn_en2tr_abacus.wav", ...}, {} without sounds
//   0, 1, ...          the sound files
// One note of the note type "Vorn Sözlük word" a word, one card a note, in the deck
// "Vorn Sözlük::<dictionary caption>", tagged "vorn" and the dictionary's name.
//
// Importing again updates instead of doubling: a note's guid comes from the dictionary's name
// and the word, and the note type's and the decks' ids are fixed.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>

#include "Status.h"

namespace vorn::review {

// One word of the deck, as plain text (escaped for Anki when written).
struct AnkiNote {
    QString word;
    QString transcription;  // IPA
    QString meaning;        // the meanings, one a line
    int lookups = 0;
    QByteArray wav;         // the word's sound as a WAV file; empty: none
};

struct AnkiDeckSource {
    QString dictionaryName;     // "en2tr": a tag, part of each guid and sound file name
    QString dictionaryCaption;  // the deck's name after "Vorn Sözlük::"; empty: the name
    qsizetype count = 0;
    // The notes, asked for one after the other (0 .. count-1), each once.
    std::function<AnkiNote(qsizetype index)> note;
    qint64 nowMs = 0;  // the export's time in ms since 1970 (note and card ids, mod); 0: now
};

// Notes done of the total; called after every note and once at the end.
using DeckProgress = std::function<void(qsizetype done, qsizetype total)>;

// Writes the package to path, replacing it atomically; the message of a failure names path.
Status WriteAnkiDeck(const AnkiDeckSource& source, const QString& path,
                     const DeckProgress& progress = {});

inline const QString kAnkiNoteTypeName = QStringLiteral("Vorn Sözlük word");
inline const QString kAnkiParentDeck = QStringLiteral("Vorn Sözlük");
// Fixed ids: the note type, the parent deck; each dictionary's deck id comes from its name.
inline constexpr qint64 kAnkiNoteTypeId = 1733000000001;
inline constexpr qint64 kAnkiParentDeckId = 1733000000002;
qint64 AnkiDeckId(const QString& dictionaryName);

// The note's guid: ten characters of Anki's base-91 alphabet from a SHA-1 of name and word.
QString AnkiGuid(const QString& dictionaryName, const QString& word);
// Text as an Anki field holds it: HTML-escaped, line breaks as <br>.
QString AnkiFieldText(const QString& text);
// A field without its HTML, entities decoded (what Anki sorts and checks duplicates by).
QString AnkiStripHtml(const QString& field);
// Anki's field checksum: the first 8 hex digits of the SHA-1 of the field without its HTML.
quint32 AnkiFieldChecksum(const QString& field);

// Sound file names as Anki keeps them: "vorn_<name>_<word>.wav", one path component, without
// []<>:"/?*^\| or control characters, at most 120 bytes in UTF-8, unique in the deck (letter
// case aside: "_2", "_3" ... before ".wav").
class AnkiSoundNames {
public:
    QString take(const QString& dictionaryName, const QString& word);

private:
    QSet<QString> m_used;  // lower-cased
};

}  // namespace vorn::review
