"""The exceptions of the gridwise module: every failure of the command is one."""

from __future__ import annotations


class GridwiseError(Exception):
    """A conversion that did not give its result."""


class CommandNotFoundError(GridwiseError):
    """The gridwise command is not where GRIDWISE names, not on PATH and not installed beside this module."""


class CommandFailedError(GridwiseError):
    """The command ended with a failure; the message is the command's own.

    ``returncode`` is its exit status and ``stderr`` everything it printed there.
    """

    def __init__(self, message: str, returncode: int, stderr: str) -> None:
        super().__init__(message)
        self.returncode = returncode
        self.stderr = stderr


class UsageError(CommandFailedError):
    """The command refused its arguments (exit status 2): nothing was converted."""


class ConversionError(CommandFailedError):
    """A file could not be converted: damaged, not a PDF, a wrong or missing password, ..."""
