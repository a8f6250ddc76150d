#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: Zaderadododar Ezaz developers
# GNU General Public License v3.0+ (see LICENSE or https://www.gnu.org/licenses/gpl-3.0.txt)

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
---
module: driver
short_description: The driver-wide settings of VEZuzi.Ini - server flag, log mode, default channel
version_added: 1.0.0
description:
  - Sets three settings of the communication driver that stand beside its
    channels in C(VEZuzi.Ini), "Act as server", the communication log mode and
    the default channel.
  - The change is made by C(vezuzi apply) on the managed host, by the editor's
    rules, under one take of the file's lock and in one journalled write, or not
    written at all when the file holds the settings already.
  - A file locked by the editor or a script fails the task on that host alone
    when the settings need a change, with a message that says so.
options:
  server:
    description:
      - Whether the driver acts as a server ("Act as server").
    type: bool
  log:
    description:
      - The communication log mode, C(off) (do not log any messages), C(fails)
        (log erroneous messages only) or C(on) (log all messages).
    type: str
    choices: ['off', 'fails', 'on']
  default_channel:
    description:
      - The name of the channel to make the default channel, letter case ignored.
        A name that is no channel fails the task.
    type: str
extends_documentation_fragment:
  - zaderadododar.ezaz.vezuzi
  - zaderadododar.ezaz.vezuzi.changing
seealso:
  - module: zaderadododar.ezaz.channel
author:
  - Zaderadododar Ezaz developers
'''

EXAMPLES = r'''
- name: The plant's driver serves and logs failed messages
  zaderadododar.ezaz.driver:
    win: /srv/plant/Win
    server: true
    log: fails

- name: OfficeBlock is the default channel
  zaderadododar.ezaz.driver:
    win: /srv/plant/Win
    default_channel: OfficeBlock
'''

RETURN = r'''
server:
  description: Whether the driver acts as a server after the task (or would, in check mode).
  returned: success
  type: bool
  sample: true
log:
  description: The log mode after the task, in the words of the I(log) option (C(off), C(fails), C(on)), as C(vezuzi log) prints it.
  returned: success
  type: str
  sample: fails
default_channel:
  description: The default channel after the task; C(null) without channels.
  returned: success
  type: str
  sample: PlantRoom
changes:
  description: A line for each change made (or that would be made in check mode).
  returned: success
  type: list
  elements: str
  sample: ["server: off -> on"]
path:
  description: The configuration file.
  returned: success
  type: str
  sample: /srv/plant/Win/VEZuzi.Ini
diff:
  description: The configuration file's text before and after the change.
  returned: success, in diff mode
  type: dict
  contains:
    before:
      description: The file's text before.
      type: str
    after:
      description: The file's text after.
      type: str
locked:
  description: True when the task failed because another program holds the file's lock.
  returned: failure
  type: bool
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zaderadododar.ezaz.plugins.module_utils.vezuzi import Vezuzi, location_argument_spec


def main():
    argument_spec = location_argument_spec()
    argument_spec.update(
        server=dict(type='bool'),
        log=dict(type='str', choices=['off', 'fails', 'on']),
        default_channel=dict(type='str'),
        wait=dict(type='float', default=0),
    )
    module = AnsibleModule(argument_spec=argument_spec, mutually_exclusive=[('win', 'file')],
                           required_one_of=[('server', 'log', 'default_channel')], supports_check_mode=True)
    state = {}
    if module.params['server'] is not None:
        state['server'] = module.params['server']
    if module.params['log'] is not None:
        state['log'] = module.params['log']
    if module.params['default_channel'] is not None:
        state['default'] = module.params['default_channel']
    vezuzi = Vezuzi(module)
    applied = vezuzi.apply(state, wait=module.params['wait'])
    module.exit_json(**vezuzi.result(applied, server=applied['server'] == 'on', log=applied['log'],
                                     default_channel=applied['default']))


if __name__ == '__main__':
    main()
