// Reads an Anki package with the npm package anki-reader and prints, as JSON, its decks with
// their cards' fields and rendered sides, and the names and sizes of its media.
import { readFileSync } from 'node:fs';
import { readAnkiPackage } from 'anki-reader';

const file = process.argv[2];
const { collection, media } = await readAnkiPackage(new Blob([readFileSync(file)]));
const decks = {};
for (const deck of Object.values(collection.getDecks())) {
  const cards = [];
  for (const card of Object.values(deck.getCards())) {
    // The card's sides as its note type's template renders them.
    const question = card.getQuestions()[0];
    cards.push({ fields: card.getFields(), front: question.questionString, back: question.answerString });
  }
  decks[deck.getName()] = cards;
}
const sounds = {};
for (const [name, blob] of Object.entries(media)) sounds[name] = blob.size;
const models = Object.values(collection.getModels()).map(m => ({
  name: m.getName(), fields: m.getFields().map(f => f.name)
}));
process.stdout.write(JSON.stringify({ version: collection.getVersion(), decks, sounds, models }));
