"""A client of the game's automation protocol: one JSON command a line in, one answer out."""
import json
import subprocess

COLORS = ["block_red", "block_yellow", "block_blue", "block_green", "block_purple"]


class Game:
    """The game program started with --automation; extra arguments pick the run mode."""

    def __init__(self, program, data_dir, *args, log=None):
        """`log`: an open file for the game's log (by default it is dropped)."""
        self.process = subprocess.Popen([program, "--automation", "--data-dir", data_dir, *args],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=log or subprocess.DEVNULL, text=True)

    def send(self, command):
        """Sends one command; a refused one ends the run with the game's answer."""
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if not answer.get("ok"):
            raise SystemExit(f"{command} failed: {answer}")
        return answer

    def state(self):
        return self.send({"cmd": "state"})

    def wait_for_board(self, step_ms=50, max_ms=20000):
        """Advances until the game page shows a board that takes taps; returns that state."""
        for _ in range(max_ms // step_ms):
            state = self.state()
            if state["scene"] == "GameScene" and any(state["board"]) and not state["busy"]:
                return state
            self.send({"cmd": "advance", "ms": step_ms})
        raise SystemExit("no playable board")

    def peak_memory_mib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            return int(next(line.split()[1] for line in status if line.startswith("VmHWM"))) / 1024

    def quit(self):
        self.send({"cmd": "quit"})
        return self.process.wait(timeout=30)


def patterned_board():
    """Colours in which no two orthogonal neighbours match: a board with no group to remove."""
    return [COLORS[(k // 10 + 2 * (k % 10)) % 5] for k in range(100)]


def groups(board):
    """The groups of two or more same-coloured orthogonal neighbours, each a list of cells."""
    seen, found = set(), []
    for start, colour in enumerate(board):
        if colour is None or start in seen:
            continue
        group, todo = [], [start]
        seen.add(start)
        while todo:
            k = todo.pop()
            group.append(k)
            row, column = divmod(k, 10)
            for n, ok in ((k - 1, column > 0), (k + 1, column < 9), (k - 10, row > 0), (k + 10, row < 9)):
                if ok and n not in seen and board[n] == colour:
                    seen.add(n)
                    todo.append(n)
        if len(group) > 1:
            found.append(group)
    return found


def removable_cell(board):
    """A cell of some removable group, or None."""
    found = groups(board)
    return found[0][0] if found else None
