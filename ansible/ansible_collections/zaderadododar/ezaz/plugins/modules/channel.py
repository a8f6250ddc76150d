#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: Zaderadododar Ezaz developers
# GNU General Public License v3.0+ (see LICENSE or https://www.gnu.org/licenses/gpl-3.0.txt)

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
---
module: channel
short_description: A communication channel of the driver's configuration VEZuzi.Ini
version_added: 1.0.0
description:
  - Makes a communication channel of the driver's configuration C(VEZuzi.Ini)
    present, with the type, description and attributes given, or absent.
  - The change is made by C(vezuzi apply) on the managed host, by the editor's
    rules, in the editor's words when it is refused, under one take of the
    file's lock and in one journalled write. A channel already as asked is not
    written at all, so a second run changes nothing.
  - Values are compared as the editor writes them, C(com5) as C(Com5) and the
    number C(9600) as C(9600).
  - A file locked by the editor or a script fails the task on that host alone
    when the channel needs a change, with a message that says so.
options:
  name:
    description:
      - The channel's name. It finds the channel, letter case ignored; it is never
        changed.
    type: str
    required: true
  state:
    description:
      - C(present) adds the channel when it does not exist (at the top of the
        list, as the editor adds one) and sets what is given.
      - C(absent) deletes it when it exists. When the default channel is
        deleted, the first channel becomes the default channel.
    type: str
    choices: [present, absent]
    default: present
  type:
    description:
      - The channel's type, needed to add it; C(*WinPort) (serial port),
        C(*TCP/IP) (TCP/IP network) or C(*LocalPort) (serial port, hardware
        directly), letter case ignored.
      - A channel's type is not changed; a type other than the channel's fails.
    type: str
  description:
    description:
      - The channel's description. An empty text removes it.
    type: str
  attributes:
    description:
      - Attributes of the channel by the file's keys, letter case ignored
        (C(Port), C(BitRate), C(Handshake), C(MessageTimeOut), C(CharTimeOut),
        C(CtsTimeOut) for C(*WinPort); C(Port), C(BitRate) for C(*LocalPort);
        C(Host), C(Port) for C(*TCP/IP)).
      - A value is text or a whole number; C(null) (or empty text) returns the
        attribute to its default. An attribute left out stays as it is.
      - 'Quote the values C(No) and C(Yes), which YAML reads as booleans
        otherwise, as in C(Handshake: "No").'
    type: dict
    default: {}
  default:
    description:
      - C(true) makes the channel the default channel.
      - C(false) fails when the channel is the default channel; make another
        channel the default channel instead.
    type: bool
  force:
    description:
      - Answers OK where the editor asks a question the user may accept (a name
        with characters other than A-Z, 0-9 and _, a serial port outside Com1 -
        Com256, a host that begins with a digit but is no IP address, characters
        the file cannot hold). Without it the task fails with the question.
    type: bool
    default: false
extends_documentation_fragment:
  - zaderadododar.ezaz.vezuzi
  - zaderadododar.ezaz.vezuzi.changing
seealso:
  - module: zaderadododar.ezaz.channel_info
  - module: zaderadododar.ezaz.driver
author:
  - Zaderadododar Ezaz developers
'''

EXAMPLES = r'''
- name: Serial port PlantRoom on Com5 at 9600 bits per second
  zaderadododar.ezaz.channel:
    win: /srv/plant/Win
    name: PlantRoom
    type: '*WinPort'
    attributes:
      Port: com5
      BitRate: 9600
      Handshake: Hardware

- name: Network channel OfficeBlock, the default channel
  zaderadododar.ezaz.channel:
    win: /srv/plant/Win
    name: OfficeBlock
    type: '*TCP/IP'
    description: Office block controllers
    attributes:
      Host: 10.0.0.5
    default: true
    wait: 30

- name: The message time-out back to its default
  zaderadododar.ezaz.channel:
    win: /srv/plant/Win
    name: PlantRoom
    attributes:
      MessageTimeOut: null

- name: No channel ServicePort
  zaderadododar.ezaz.channel:
    win: /srv/plant/Win
    name: ServicePort
    state: absent
'''

RETURN = r'''
channel:
  description:
    - The channel as it stands after the task, or would stand in check mode, with
      the keys that are set, as C(vezuzi export --json) gives them.
    - C(null) when the channel is absent.
  returned: success
  type: dict
  sample: {"Name": "PlantRoom", "Type": "*WinPort", "Port": "Com5", "BitRate": "9600"}
default:
  description: Whether the channel is the default channel after the task.
  returned: success
  type: bool
  sample: false
changes:
  description: A line for each change made (or that would be made in check mode).
  returned: success
  type: list
  elements: str
  sample: ["PlantRoom: Port Com2 -> Com5"]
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
from ansible.module_utils.six import integer_types, string_types
from ansible_collections.zaderadododar.ezaz.plugins.module_utils.vezuzi import Vezuzi, location_argument_spec

# The keys a channel's own options give.
OWN_KEYS = ('name', 'type', 'description', 'state', 'default')


def desired_channel(module):
    """The channel as vezuzi apply reads it."""
    params = module.params
    channel = dict(Name=params['name'])
    if params['state'] == 'absent':
        channel['State'] = 'absent'
        return channel
    if params['type'] is not None:
        channel['Type'] = params['type']
    if params['description'] is not None:
        channel['Description'] = params['description']
    for key, value in params['attributes'].items():
        if key.lower() in OWN_KEYS:
            module.fail_json(msg='attributes.%s: give the channel\'s %s by its own option' % (key, key.lower()))
        if isinstance(value, bool):
            module.fail_json(msg='attributes.%s is %s, which YAML reads from an unquoted yes, no, true or '
                             'false; quote the value (%s: "No")' % (key, value, key))
        if value is not None and not isinstance(value, string_types + integer_types + (float,)):
            module.fail_json(msg='attributes.%s takes text or a whole number' % key)
        channel[key] = value
    if params['default'] is not None:
        channel['Default'] = params['default']
    return channel


def main():
    argument_spec = location_argument_spec()
    argument_spec.update(
        name=dict(type='str', required=True),
        state=dict(type='str', choices=['present', 'absent'], default='present'),
        type=dict(type='str'),
        description=dict(type='str'),
        attributes=dict(type='dict', default={}),
        default=dict(type='bool'),
        force=dict(type='bool', default=False),
        wait=dict(type='float', default=0),
    )
    module = AnsibleModule(argument_spec=argument_spec, mutually_exclusive=[('win', 'file')],
                           supports_check_mode=True)
    vezuzi = Vezuzi(module)
    applied = vezuzi.apply(dict(channels=[desired_channel(module)]), force=module.params['force'],
                           wait=module.params['wait'])
    name = module.params['name'].strip().lower()
    channel = next((c for c in applied['channels'] if c.get('Name', '').lower() == name), None)
    is_default = channel is not None and (applied['default'] or '').lower() == name
    module.exit_json(**vezuzi.result(applied, channel=channel, default=is_default))


if __name__ == '__main__':
    main()
