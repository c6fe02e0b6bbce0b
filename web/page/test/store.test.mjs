// What a reload gets back from storage: good records whole, bad parts dropped, never an exception.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DEFAULT_SETTINGS, load, save } from '../src/store.js';

function storage(text) {
  const items = new Map(text === undefined ? [] : [['brimvale-page', text]]);
  return { getItem: key => items.get(key) ?? null, setItem: (key, value) => items.set(key, value) };
}

test('a saved game and its settings come back as they were', () => {
  const place = storage();
  const settings = { ...DEFAULT_SETTINGS, variant: 'spartan', side: 'black', multipv: 5, analysis: true };
  const game = { variant: 'spartan', startFen: null, moves: ['e2e4', 'f7e6'], clocks: [1000, 2000] };
  save(settings, game, place);
  assert.deepEqual(load(place), { settings, game, notice: null });
});

test('nothing stored: the defaults and no notice', () => {
  assert.deepEqual(load(storage()), { settings: DEFAULT_SETTINGS, game: null, notice: null });
});

test('a corrupt record drops the game with a notice and keeps the sound settings', () => {
  const cases = [
    'not json {',
    '{"game": {"variant": "crazyhouse", "startFen": null, "moves": []}}',
    '{"game": {"variant": "chess", "startFen": null, "moves": ["e2e4", "castle"]}}',
    '{"game": {"variant": "chess", "startFen": 7, "moves": []}}',
    '{"game": {"variant": "chess", "startFen": null, "moves": [], "clocks": [1, "x"]}}',
    '{"settings": {"multipv": 9, "side": "black"}, "game": "e4"}',
  ];
  for (const text of cases) {
    const loaded = load(storage(text));
    assert.equal(loaded.game, null, text);
    assert.match(loaded.notice, /dropped/, text);
  }
  const settings = load(storage(cases[5])).settings;
  assert.deepEqual([settings.multipv, settings.side], [DEFAULT_SETTINGS.multipv, 'black']);
});

test('a storage that refuses to be read or written costs only the record', () => {
  const refusing = {
    getItem: () => {
      throw new Error('denied');
    },
    setItem: () => {
      throw new Error('full');
    },
  };
  assert.deepEqual(load(refusing).game, null);
  assert.doesNotThrow(() => save(DEFAULT_SETTINGS, null, refusing));
});
