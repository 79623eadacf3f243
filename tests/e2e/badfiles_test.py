"""The program on a broken asset tree starts and ends normally: the language
folder (mounted recursively) holds two links to "." and its text table is a
link to /dev/zero, and save slot 0 is a FIFO that nobody writes."""

import os
import shutil

import tavdrive
from tavdrive import check


def break_tree(workdir):
    text = os.path.join(workdir, "text")
    source = os.path.realpath(text)
    os.unlink(text)
    shutil.copytree(source, text)
    language = os.path.join(text, "en")
    os.symlink(".", os.path.join(language, "loop1"))
    os.symlink(".", os.path.join(language, "loop2"))
    os.unlink(os.path.join(language, "en.dat"))
    os.symlink("/dev/zero", os.path.join(language, "en.dat"))
    os.mkfifo(os.path.join(workdir, "card", "_0.gam"))


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "13"], assets=os.path.join(build, "assets"))
    break_tree(session.workdir)
    with session:
        session.wait_window("TAV: The Engine", timeout=30)
        session.close_window()
        status = session.wait_exit()
        check(status == 0, "the program ended with status %s" % status)
        log = session.log()
        check("halted" not in log, "the program halted:\n" + log)
        for link in ("loop1", "loop2"):
            check("/en/%s is one this mount has walked already (a link); it is skipped" % link in log,
                  "the folder link %s was not skipped:\n%s" % (link, log))
        check("Could not open file _0.gam" in log, "the FIFO save was not refused:\n" + log)


if __name__ == "__main__":
    tavdrive.main(test)
