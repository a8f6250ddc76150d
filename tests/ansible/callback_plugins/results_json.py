# -*- coding: utf-8 -*-
# Every task's result on every host, and the play recap, as one JSON document on
# standard output at the end of the run: what the integration test of the
# collection reads back.

from __future__ import absolute_import, division, print_function
__metaclass__ = type

import json
import sys

from ansible.plugins.callback import CallbackBase

DOCUMENTATION = '''
    name: results_json
    type: stdout
    short_description: every task's result on every host as one JSON document
    description:
      - At the end of the run, prints an object with the list of tasks, each with its name
        and its result and status (ok, changed, failed, skipped or unreachable) on each
        host, and the play recap of each host.
'''


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = 'stdout'
    CALLBACK_NAME = 'results_json'

    def __init__(self):
        super(CallbackModule, self).__init__()
        self.tasks = []

    def v2_playbook_on_task_start(self, task, is_conditional):
        self.tasks.append(dict(name=task.get_name(), hosts={}))

    def _record(self, result, status):
        self.tasks[-1]['hosts'][result._host.get_name()] = dict(status=status, result=result._result)

    def v2_runner_on_ok(self, result):
        self._record(result, 'changed' if result._result.get('changed') else 'ok')

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self._record(result, 'failed')

    def v2_runner_on_skipped(self, result):
        self._record(result, 'skipped')

    def v2_runner_on_unreachable(self, result):
        self._record(result, 'unreachable')

    def v2_playbook_on_stats(self, stats):
        recap = dict((host, stats.summarize(host)) for host in stats.processed)
        sys.stdout.write(json.dumps(dict(tasks=self.tasks, stats=recap), default=str) + '\n')
        sys.stdout.flush()
