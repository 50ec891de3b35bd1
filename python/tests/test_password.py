"""Encrypted PDFs: the password reaches the command in a private file, a wrong one raises."""

from __future__ import annotations

import pytest

import gridwise
from conftest import LOCKED_PASSWORD


def test_the_right_password_opens_the_pdf(needs_options, locked_pdf):
    needs_options("--json", "--password-file")
    tables = gridwise.read_pdf(locked_pdf, password=LOCKED_PASSWORD)
    assert [table.rows for table in tables] == [[["Name", "Qty"], ["Bolt", "12"]]]


@pytest.mark.parametrize("password", [None, "wrong"])
def test_a_wrong_or_missing_password_raises_with_the_commands_message(needs_options, locked_pdf, password):
    needs_options("--json", "--password-file")
    with pytest.raises(gridwise.ConversionError) as raised:
        gridwise.read_pdf(locked_pdf, password=password)
    assert str(locked_pdf) in str(raised.value)
    assert "password" in str(raised.value)


def test_the_password_is_never_on_the_command_line(
    needs_options, gridwise_command, locked_pdf, tmp_path, monkeypatch
):
    needs_options("--password-file")
    # The real command behind a note of its arguments and of the password file it was given.
    arguments = tmp_path / "arguments"
    wrapper = tmp_path / "gridwise"
    wrapper.write_text(
        "#!/bin/sh\n"
        f'printf "%s\\n" "$@" >"{arguments}"\n'
        "next=\n"
        'for argument in "$@"; do\n'
        f'  [ -n "$next" ] && ls -l "$argument" | cut -c1-10 >>"{arguments}"\n'
        '  next=; [ "$argument" = --password-file ] && next=1\n'
        "done\n"
        f'exec "{gridwise_command}" "$@"\n'
    )
    wrapper.chmod(0o755)
    monkeypatch.setenv("GRIDWISE", str(wrapper))
    gridwise.convert(locked_pdf, output_dir=tmp_path, password=LOCKED_PASSWORD)
    noted = arguments.read_text().splitlines()
    assert "--password-file" in noted
    assert LOCKED_PASSWORD not in "\n".join(noted)
    assert noted[-1] == "-rw-------"
    assert (tmp_path / "locked.txt").read_text(encoding="utf-8").startswith("Name\tQty")
