# -*- coding: utf-8 -*-
# Copyright: Zaderadododar Ezaz developers
# GNU General Public License v3.0+ (see LICENSE or https://www.gnu.org/licenses/gpl-3.0.txt)

"""Running vezuzi for the modules of zaderadododar.ezaz.

A module builds the desired state of what it manages and hands it to
``vezuzi apply --json`` (with ``--dry-run`` in check mode); vezuzi checks,
compares and writes, and says what changed. Nothing here reads or writes the
configuration file.
"""

from __future__ import absolute_import, division, print_function
__metaclass__ = type

import json
import os

# The exit status vezuzi gives when another program holds the file's lock.
LOCKED = 3


def location_argument_spec():
    """The options of every module: where the file is and which vezuzi runs."""
    return dict(
        win=dict(type='path'),
        file=dict(type='path'),
        vezuzi_path=dict(type='path'),
    )


class Vezuzi(object):
    """vezuzi on the managed host, for one module run."""

    def __init__(self, module):
        self.module = module
        path = module.params.get('vezuzi_path')
        if path:
            if not (os.path.isfile(path) and os.access(path, os.X_OK)):
                module.fail_json(msg='vezuzi_path %s is no program that can be run' % path)
            self.program = path
        else:
            self.program = module.get_bin_path('vezuzi', required=True)

    def _command(self, args):
        command = [self.program]
        if self.module.params.get('file'):
            command += ['--file', self.module.params['file']]
        elif self.module.params.get('win'):
            command += ['--win', self.module.params['win']]
        return command + args

    def _run(self, args, data=None):
        rc, out, err = self.module.run_command(self._command(args), data=data, binary_data=True)
        if rc != 0:
            self._fail(rc, out, err)
        try:
            return json.loads(out)
        except ValueError:
            self.module.fail_json(msg='vezuzi printed no JSON', rc=rc, stdout=out, stderr=err)

    def _fail(self, rc, out, err):
        """Fails the task with vezuzi's own words."""
        message = ' '.join(line.strip() for line in err.splitlines() if line.strip())
        if rc == LOCKED:
            # vezuzi says which file is locked and that the editor or a script
            # holding its lock has it.
            self.module.fail_json(msg=message or 'The configuration file is locked by another program '
                                  '(the editor, or a script holding its lock): nothing was changed.',
                                  rc=rc, locked=True, stdout=out, stderr=err)
        self.module.fail_json(msg=message or 'vezuzi ended with exit status %d' % rc, rc=rc, locked=False,
                              stdout=out, stderr=err)

    def apply(self, state, force=False, wait=0):
        """Runs vezuzi apply on the desired state; its JSON answer.

        In check mode nothing is written (--dry-run). The lock is waited for up to
        `wait` seconds.
        """
        args = ['apply', '-', '--json']
        if self.module.check_mode:
            args.append('--dry-run')
        if force:
            args.append('--force')
        if wait:
            args += ['--wait', '%g' % wait]
        return self._run(args, data=json.dumps(state))

    def export(self, names=None):
        """The channels as vezuzi export --json gives them: all, or those named."""
        return self._run(['export', '--json', '--'] + list(names or []))

    def result(self, applied, **values):
        """The module's result for vezuzi apply's answer: changed, the changes, and
        the diff in diff mode."""
        result = dict(changed=applied['changed'], changes=applied['changes'], path=applied['path'])
        if self.module._diff:
            result['diff'] = applied['diff']
        result.update(values)
        return result
