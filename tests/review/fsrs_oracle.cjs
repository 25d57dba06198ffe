// ts-fsrs as the test's independent scheduler: rates one card through a sequence and prints the
// card after each rating, one tab-separated line: state, stability, difficulty, due (ISO 8601,
// UTC), step, reps, lapses, elapsed days, scheduled days.
// Arguments: RETENTION "LEARNING STEPS" "RELEARNING STEPS" TIME=RATING...
const { fsrs, createEmptyCard, generatorParameters, Rating, State } = require('ts-fsrs');

const [retention, learning, relearning, ...events] = process.argv.slice(2);
const steps = (text) => text.split(/\s+/).filter((s) => s.length > 0);
const f = fsrs(generatorParameters({
  request_retention: Number(retention),
  enable_fuzz: false,
  enable_short_term: true,
  learning_steps: steps(learning),
  relearning_steps: steps(relearning),
}));
if (f.parameters.w.length !== 21) throw new Error('not FSRS-6: ' + f.parameters.w.length + ' weights');
const ratings = { again: Rating.Again, hard: Rating.Hard, good: Rating.Good, easy: Rating.Easy };
const states = { [State.New]: 'new', [State.Learning]: 'learning', [State.Review]: 'review',
                 [State.Relearning]: 'relearning' };
let card = createEmptyCard(new Date(events[0].split('=')[0]));
for (const event of events) {
  const [time, rating] = event.split('=');
  const { card: next, log } = f.next(card, new Date(time), ratings[rating]);
  card = next;
  console.log([states[card.state], card.stability, card.difficulty,
               card.due.toISOString().replace(/\.000Z$/, 'Z'), card.learning_steps, card.reps,
               card.lapses, log.elapsed_days, card.scheduled_days].join('\t'));
}
