// Reads an Anki package with the npm package anki-reader and prints, as JSON, its decks with
// their cards' fields, front and back, and the names and sizes of its media.
import { readFileSync } from 'node:fs';
import { readAnkiPackage } from 'anki-reader';

const file = process.argv[2];
const { collection, media } = await readAnkiPackage(new Blob([readFileSync(file)]));
const decks = {};
for (const deck of Object.values(collection.getDecks())) {
  const cards = [];
  for (const card of Object.values(deck.getCards())) {
    cards.push({ fields: card.getFields(), front: card.getFront(), back: card.getBack() });
  }
  decks[deck.getName()] = cards;
}
const sounds = {};
for (const [name, blob] of Object.entries(media)) sounds[name] = blob.size;
const models = Object.values(collection.getModels()).map(m => ({
  name: m.getName(), fields: m.getFields().map(f => f.name)
}));
process.stdout.write(JSON.stringify({ version: collection.getVersion(), decks, sounds, models }));
