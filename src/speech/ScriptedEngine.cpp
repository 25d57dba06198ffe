/*
 * Plays back event scripts in place of real speech, so code that listens to a SpeechEngine can be
 * driven step by step. speak() records the request and takes the next queued script, or
 * DefaultScript when none is queued. It frames the script with StartStream and EndStream, stamps
 * every event with the stream number and appends it to m_pending. schedule() starts a
 * zero-interval single-shot timer whose timeout delivers one event and starts the timer again, so
 * each turn of the event loop delivers at most one event and no call emits anything itself.
 * Pausing, skipping and manual delivery work only by changing what schedule() and deliverNext()
 * see.
 */
#include "ScriptedEngine.h"

namespace vorn {

ScriptedEngine::ScriptedEngine(const QList<VoiceToken>& voices, QObject* parent)
    : SpeechEngine(parent), m_voices(voices) {
    // The first listed voice is current from the start; with an empty list m_voice stays a null
    // token.
    if (!m_voices.isEmpty()) m_voice = m_voices.first();
    m_timer.setInterval(0);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The timer is started again only after a delivery succeeds; once nothing is pending or
        // the engine is paused, the chain stops until speak, resume, skipAll or setManualDelivery
        // calls schedule().
        if (deliverNext()) schedule();
    });
}

VoiceToken ScriptedEngine::makeVoice(const QString& name, const QString& languageId,
                                     const QString& gender) {
    VoiceToken v;
    v.id = QStringLiteral("scripted:") + name;
    v.description = name;
    v.attributes = {{"Name", name},     {"Vendor", "Scripted"},  {"Version", "1.0"},
                    {"Age", "Adult"},   {"Gender", gender},      {"Language", languageId}};
    return v;
}

bool ScriptedEngine::setVoice(const VoiceToken& token) {
    for (const VoiceToken& v : m_voices) {
        // Voices match by id only; the stored copy from m_voices becomes current, and an unknown
        // id changes neither the voice nor calls().
        if (v.id == token.id) {
            m_voice = v;
            m_calls.append(QStringLiteral("voice ") + v.attribute("Name"));
            return true;
        }
    }
    return false;
}

QList<SpeechEvent> ScriptedEngine::DefaultScript(const QString& text) {
    QList<SpeechEvent> script{SpeechEvent::make(SpeechEvent::StartStream)};
    const int n = int(text.size());
    int first = 0, last = n;
    while (first < n && text[first].isSpace()) ++first;
    while (last > first && text[last - 1].isSpace()) --last;
    // Sentence covers the text without blanks at either end: "  hi there " gives first=2 and
    // last=10, so Sentence(2,8); empty or all-blank text gets no Sentence.
    if (last > first) script.append(SpeechEvent::make(SpeechEvent::Sentence, first, last - first));
    for (int i = 0; i < n;) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        int end = i;
        while (end < n && !text[end].isSpace()) ++end;
        // Word positions index the untrimmed text, so "  hi there " gives Word(2,2) and Word(5,5).
        script.append(SpeechEvent::make(SpeechEvent::Word, i, end - i));
        i = end;
    }
    script.append(SpeechEvent::make(SpeechEvent::EndStream));
    return script;
}

void ScriptedEngine::queueScript(const QList<SpeechEvent>& events) { m_scripts.append(events); }

int ScriptedEngine::speak(const QString& text) {
    // Stream numbers start at 1, which leaves 0 free to mean "no stream" in m_startedStream.
    const int stream = m_nextStream++;
    m_calls.append(QStringLiteral("speak"));
    m_requests.append({stream, text, m_voice, rate()});
    // An empty queued script ends up as StartStream followed by EndStream, so every request is
    // framed.
    QList<SpeechEvent> script = m_scripts.isEmpty() ? DefaultScript(text) : m_scripts.takeFirst();
    if (script.isEmpty() || script.first().kind != SpeechEvent::StartStream)
        script.prepend(SpeechEvent::make(SpeechEvent::StartStream));
    if (script.last().kind != SpeechEvent::EndStream)
        script.append(SpeechEvent::make(SpeechEvent::EndStream));
    for (SpeechEvent& e : script) e.stream = stream;
    m_pending.append(script);
    schedule();
    return stream;
}

void ScriptedEngine::pause() {
    m_calls.append(QStringLiteral("pause"));
    setPausedState(true);
}

void ScriptedEngine::resume() {
    m_calls.append(QStringLiteral("resume"));
    setPausedState(false);
    schedule();
}

int ScriptedEngine::skipAll() {
    m_calls.append(QStringLiteral("skip"));
    QList<int> dropped;
    // Counts the distinct stream numbers among the pending events before they are cleared.
    for (const SpeechEvent& e : m_pending)
        if (!dropped.contains(e.stream)) dropped.append(e.stream);
    m_pending.clear();
    // A stream whose StartStream was already delivered gets one EndStream, queued here and
    // delivered later through the event loop.
    if (m_startedStream != 0) {
        SpeechEvent end = SpeechEvent::make(SpeechEvent::EndStream);
        end.stream = m_startedStream;
        m_pending.append(end);
    }
    schedule();
    return int(dropped.size());
}

void ScriptedEngine::setManualDelivery(bool manual) {
    m_manual = manual;
    schedule();
}

bool ScriptedEngine::deliverNext() {
    // A paused engine also refuses manual delivery.
    if (m_pending.isEmpty() || isPaused()) return false;
    const SpeechEvent e = m_pending.takeFirst();
    if (e.kind == SpeechEvent::StartStream) m_startedStream = e.stream;
    if (e.kind == SpeechEvent::EndStream) m_startedStream = 0;
    deliver(e);
    return true;
}

void ScriptedEngine::schedule() {
    // An already running timer is left alone, so repeated calls never add extra timeouts.
    if (!m_manual && !m_pending.isEmpty() && !isPaused() && !m_timer.isActive()) m_timer.start();
}

}  // namespace vorn

#include "moc_ScriptedEngine.cpp"
