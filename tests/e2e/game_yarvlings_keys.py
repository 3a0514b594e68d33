#!/usr/bin/env python3
"""Writes the Yarvlings key scripts game_yarvlings_{one,two}.keys.

Which six pieces a turn deals depends on the random sequence, so the script
is grown turn by turn: play what is known, dump the deal, then add keys that
lay each dealt piece where it lies in the first solution of the 6 x 10 board
(so every turn is part of a solution and scores 6).

    game_yarvlings_keys.py VEXLOR_BINARY
"""
import os
import sys

from scripted_state import state_after

# First solution of the empty 6 x 10 board: base piece -> (letter, Rot, row, col).
SOLUTION = {
    'A': ('A', 1, 1, 1), 'B': ('B', 1, 0, 3), 'C': ('C', 1, 1, 4), 'D': ('D', 2, 2, 7),
    'E': ('E', 3, 5, 9), 'F': ('R', 2, 3, 2), 'G': ('G', 4, 2, 0), 'H': ('T', 2, 2, 4),
    'I': ('U', 2, 3, 0), 'J': ('J', 3, 5, 6), 'K': ('W', 4, 4, 9), 'L': ('X', 1, 1, 6),
}
PIECE_KEY = dict(zip('ABCDEFGHIJKL', list('1234567890-=')))
LONG = set('JKLVWX')


def place(base):
    letter, rot, row, col = SOLUTION[base]
    keys = [PIECE_KEY[base]]
    if letter != base:
        keys.append('F')            # turned over, same anchor and orientation
    keys += ['D'] * (rot - 1)
    # Start position (2, 3); reaching Rot 4 pulls a long piece down to row 3.
    r, c = 2, 3
    if rot == 4 and letter in LONG:
        r = 3
    keys += ['DOWN' if row > r else 'UP'] * abs(row - r)
    keys += ['RIGHT' if col > c else 'LEFT'] * abs(col - c)
    return keys


def game(binary, names, turns):
    keys = ['SPACE', 'F4']   # SPACE ends the intro pattern
    for who in names:
        keys += list(who) + ['ENTER']
    if len(names) == 1:
        keys.append('ENTER')
    for _ in range(turns):
        keys.append('N')
        state = state_after(binary, keys)
        dealt = [chr(ord('A') + i) for i, s in enumerate(state['nxManA']) if s != 'z']
        assert len(dealt) == 6, state['nxManA']
        for base in dealt:
            keys += place(base)
        # The search; "N" answers the offer to store the solution.
        keys += ['ALT+A', 'N']
    keys += ['ESC', 'ESC']
    return keys


def write(path, header, keys):
    with open(path, 'w') as f:
        f.write(header)
        line = []
        for key in keys:
            line.append(key)
            if key in ('N', 'ENTER', 'ESC') and len(line) > 1:
                f.write(' '.join(line) + '\n')
                line = []
        if line:
            f.write(' '.join(line) + '\n')


def main():
    binary = os.path.abspath(sys.argv[1])
    here = os.path.dirname(os.path.abspath(__file__))
    write(os.path.join(here, 'game_yarvlings_one.keys'),
          '# Yarvlings, one contestant, seven turns, then ESC ESC into RUGGED.YAR (made by game_yarvlings_keys.py)\n',
          game(binary, ['Ann'], 7))
    write(os.path.join(here, 'game_yarvlings_two.keys'),
          '# Yarvlings, two contestants: six rounds and contestant 1 in round 7, then ESC ESC (made by game_yarvlings_keys.py)\n',
          game(binary, ['Ann', 'Bob'], 13))


if __name__ == '__main__':
    main()
