"""The game's state dump after a key script, for the scripts that grow key
scripts step by step from what the game did."""
import os
import subprocess
import tempfile


def state_after(binary, keys):
    """Runs `keys` headless in a fresh folder and returns the state dump as a dict."""
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, 'case.keys'), 'w') as f:
            f.write(' '.join(keys + ['DUMP:state.dump']) + '\n')
        subprocess.run([binary, '--headless', '--keys', 'case.keys'], cwd=work, check=True,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(work, 'state.dump')) as f:
            return dict(line.split(': ', 1) for line in f.read().splitlines() if ': ' in line)
