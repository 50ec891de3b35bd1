"""Finding the command and turning the conversion options into its arguments."""

from __future__ import annotations

import os
import stat
from pathlib import Path

import pytest

import gridwise
from gridwise.command import option_arguments, page_ranges, password_file


@pytest.mark.parametrize(
    ("pages", "expected"),
    [
        (None, None),
        ("1,3-5", "1,3-5"),
        ([2], "2"),
        ([1, 3, 4], "1,3,4"),
        ((5, 2), "5,2"),
        (range(1, 4), "1,2,3"),
    ],
)
def test_pages_become_the_value_of_pages_option(pages, expected):
    assert page_ranges(pages) == expected


@pytest.mark.parametrize("pages", [[], [0], [-1], [1.5], ["2"], [True]])
def test_pages_that_name_no_page_are_refused(pages):
    with pytest.raises(ValueError):
        page_ranges(pages)


@pytest.mark.parametrize(
    ("options", "expected"),
    [
        ({}, ["--open-frames"]),
        ({"pages": [1, 2]}, ["--pages", "1,2", "--open-frames"]),
        ({"open_frames": False}, ["--no-open-frames"]),
        ({"whitespace": True}, ["--open-frames", "--whitespace-tables"]),
        ({"password_file": "/run/pw"}, ["--open-frames", "--password-file", "/run/pw"]),
    ],
)
def test_options_become_arguments(options, expected):
    given = {"pages": None, "open_frames": True, "whitespace": False, "password_file": None, **options}
    assert option_arguments(**given) == expected


def test_the_password_file_is_private_holds_the_password_and_goes_away():
    with password_file("sécret 1") as path:
        assert path is not None
        assert stat.S_IMODE(os.stat(path).st_mode) == 0o600
        assert stat.S_IMODE(os.stat(os.path.dirname(path)).st_mode) == 0o700
        assert Path(path).read_text(encoding="utf-8") == "sécret 1"
    assert not os.path.exists(path)
    with password_file(None) as nothing:
        assert nothing is None


def test_gridwise_in_the_environment_comes_before_path(tmp_path, monkeypatch):
    for folder in ("named", "on-path"):
        (tmp_path / folder).mkdir()
        command = tmp_path / folder / "gridwise"
        command.write_text("#!/bin/sh\n")
        command.chmod(0o755)
    monkeypatch.setenv("PATH", str(tmp_path / "on-path"))
    monkeypatch.setenv("GRIDWISE", str(tmp_path / "named" / "gridwise"))
    assert gridwise.find_command() == str(tmp_path / "named" / "gridwise")
    monkeypatch.delenv("GRIDWISE")
    assert gridwise.find_command() == str(tmp_path / "on-path" / "gridwise")


@pytest.mark.parametrize("environment", [{"GRIDWISE": "/nonexistent/gridwise"}, {"PATH": ""}])
def test_a_missing_command_raises_before_anything_runs(examples, monkeypatch, tmp_path, environment):
    monkeypatch.delenv("GRIDWISE", raising=False)
    monkeypatch.setenv("PATH", str(tmp_path))
    for name, value in environment.items():
        monkeypatch.setenv(name, value)
    with pytest.raises(gridwise.CommandNotFoundError, match="GRIDWISE"):
        gridwise.read_pdf(examples / "stock-report.pdf")
    with pytest.raises(gridwise.GridwiseError):
        gridwise.convert(examples / "stock-report.pdf", output_dir=tmp_path)
