"""Shared fixtures: the bundled examples, the recorded JSON sample and the gridwise command under test."""

from __future__ import annotations

import json
import os
import subprocess
from pathlib import Path
from typing import Any

import pytest

HERE = Path(__file__).resolve().parent
EXAMPLES = HERE.parent.parent / "examples"


@pytest.fixture
def examples() -> Path:
    return EXAMPLES


@pytest.fixture
def sample_document() -> Any:
    """A document as ``gridwise --json`` writes it: a table with spanning header cells on page 1, no table
    on page 2, a table with open sides and one laid out by white space on page 3."""
    return json.loads((HERE / "data" / "stock-report.sample.json").read_text(encoding="utf-8"))


@pytest.fixture(scope="session")
def gridwise_command() -> str:
    """The command the module runs, named by GRIDWISE (the test run sets it to the build's command)."""
    command = os.environ.get("GRIDWISE")
    if not command:
        pytest.fail("set GRIDWISE to the gridwise command to test (ctest sets it to the build's)")
    return command


@pytest.fixture(scope="session")
def command_help(gridwise_command: str) -> str:
    return subprocess.run([gridwise_command, "--help"], capture_output=True, text=True, check=True).stdout


@pytest.fixture
def needs_options(command_help: str):
    """Skips a test whose options this gridwise does not offer yet, naming them."""

    def check(*options: str) -> None:
        absent = [option for option in options if option not in command_help]
        if absent:
            pytest.skip(f"gridwise --help does not offer {', '.join(absent)} yet")

    return check


LOCKED_PASSWORD = "s3cret pass"


@pytest.fixture
def locked_pdf(tmp_path: Path) -> Path:
    """A one-page PDF with the table Name/Qty, Bolt/12 that opens only with LOCKED_PASSWORD."""
    writer = os.environ.get("GRIDWISE_WRITE_LOCKED_PDF")
    if not writer:
        pytest.fail("set GRIDWISE_WRITE_LOCKED_PDF to the build's write_locked_pdf (ctest sets it)")
    path = tmp_path / "locked.pdf"
    subprocess.run([writer, str(path), LOCKED_PASSWORD], check=True)
    return path
