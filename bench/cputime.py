"""CPU time of a child process, for the side-by-side scripts in this folder."""
import os


def cpu_seconds(args, cwd=None, cpu=None):
    """Runs `args` (output discarded), optionally in `cwd` and pinned to `cpu`, and returns its CPU
    time, user + system, from its resource usage; raises RuntimeError when it fails."""
    pid = os.fork()
    if pid == 0:
        if cwd:
            os.chdir(cwd)
        if cpu is not None:
            os.sched_setaffinity(0, {cpu})
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execvp(args[0], args)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError("%s failed" % " ".join(args))
    return usage.ru_utime + usage.ru_stime
