#!/usr/bin/env python3
"""Writes the Jostrel key script game_jostrel_computer.keys.

Ann plays the computer opponent for four rounds. Who opens a round is
random, so the script is grown round by round: when Ann opens (empty board)
she keeps piece 3 where it starts and the computer answers; then she admits
defeat with N, and the computer scores the unplaced pieces.

    game_jostrel_keys.py VEXLOR_BINARY
"""
import os
import sys

from scripted_state import state_after

ROUNDS = 4


def main():
    binary = os.path.abspath(sys.argv[1])
    here = os.path.dirname(os.path.abspath(__file__))
    lines = ['# Jostrel against the computer opponent, four rounds, then ESC ESC (made by game_jostrel_keys.py)',
             'SPACE F3 A n n ENTER ENTER']  # SPACE ends the intro pattern
    keys = lines[1].split()
    for _ in range(ROUNDS):
        state = state_after(binary, keys)
        assert state['zF'] == '5', state
        turn = ['3', 'K', 'N'] if state.get('list', '').strip() == '' else ['N']
        keys += turn
        lines.append(' '.join(turn))
    lines.append('ESC ESC')
    with open(os.path.join(here, 'game_jostrel_computer.keys'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
