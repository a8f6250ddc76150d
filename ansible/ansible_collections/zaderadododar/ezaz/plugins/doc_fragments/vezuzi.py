# -*- coding: utf-8 -*-
# Copyright: Zaderadododar Ezaz developers
# GNU General Public License v3.0+ (see LICENSE or https://www.gnu.org/licenses/gpl-3.0.txt)

from __future__ import absolute_import, division, print_function
__metaclass__ = type


class ModuleDocFragment(object):

    # The options every module of the collection takes: where the configuration
    # is, and which vezuzi runs.
    DOCUMENTATION = r'''
options:
  win:
    description:
      - The folder that holds C(VEZuzi.Ini) (the C(Win:) folder).
      - Without I(win) and I(file), vezuzi finds the file as it does on the host
        (the folder that C(VELMORA_WIN) names, else C(~/.config/velmora/Win)).
    type: path
  file:
    description:
      - The configuration file itself, instead of I(win).
    type: path
  vezuzi_path:
    description:
      - The vezuzi program to run.
      - Without it, C(vezuzi) is found on the host's C(PATH).
    type: path
requirements:
  - vezuzi (the command-line tool of Zaderadododar Ezaz) on the managed host
notes:
  - The modules run C(vezuzi) and never read or write C(VEZuzi.Ini) themselves,
    so the file is checked, compared and written by the editor's own rules, under
    the lock the editor and scripts take.
'''

    # What the modules that change the file share: the wait for its lock, and full
    # check and diff modes.
    CHANGING = r'''
options:
  wait:
    description:
      - Seconds to wait for the file's lock when the editor or a script holds it.
        Without a wait a locked file fails the task at once.
    type: float
    default: 0
attributes:
  check_mode:
    description: Can run in check_mode and return changed status prediction without modifying target
    support: full
    details: Nothing is written and the file's lock is not taken; the result says what would change.
  diff_mode:
    description: Will return details on what has changed (or possibly needs changing in check_mode), when in diff mode
    support: full
    details: The diff is the configuration file's text before and after the change.
  platform:
    description: Target OS/families that can be operated against
    support: N/A
    platforms: posix
'''
