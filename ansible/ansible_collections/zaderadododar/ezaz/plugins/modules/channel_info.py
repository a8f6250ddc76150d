#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: Zaderadododar Ezaz developers
# GNU General Public License v3.0+ (see LICENSE or https://www.gnu.org/licenses/gpl-3.0.txt)

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
---
module: channel_info
short_description: The communication channels of the driver's configuration VEZuzi.Ini
version_added: 1.0.0
description:
  - Returns the channels of the driver's configuration C(VEZuzi.Ini), in file
    order, each with the keys that are set, as C(vezuzi export --json) gives
    them.
  - Reads the file without taking its lock and changes nothing.
options:
  name:
    description:
      - The channels to return, by name, letter case ignored. Without it, every
        channel. A name that is no channel fails the task.
    type: list
    elements: str
    default: []
extends_documentation_fragment:
  - zaderadododar.ezaz.vezuzi
  - ansible.builtin.action_common_attributes
attributes:
  check_mode:
    support: full
    details: The module changes nothing in any mode.
  diff_mode:
    support: none
  platform:
    platforms: posix
seealso:
  - module: zaderadododar.ezaz.channel
author:
  - Zaderadododar Ezaz developers
'''

EXAMPLES = r'''
- name: Every channel of the plant
  zaderadododar.ezaz.channel_info:
    win: /srv/plant/Win
  register: plant

- name: The serial ports
  ansible.builtin.debug:
    msg: "{{ plant.channels | selectattr('Type', 'equalto', '*WinPort') | map(attribute='Name') | list }}"

- name: One channel
  zaderadododar.ezaz.channel_info:
    win: /srv/plant/Win
    name: PlantRoom
'''

RETURN = r'''
channels:
  description:
    - The channels, in file order, each a dict of the file's keys that are set
      (C(Name), C(Type), C(Description), the attributes of its type) with their
      values as text.
  returned: success
  type: list
  elements: dict
  sample: [{"Name": "PlantRoom", "Type": "*WinPort", "Port": "Com2", "BitRate": "19200"}]
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zaderadododar.ezaz.plugins.module_utils.vezuzi import Vezuzi, location_argument_spec


def main():
    argument_spec = location_argument_spec()
    argument_spec.update(name=dict(type='list', elements='str', default=[]))
    module = AnsibleModule(argument_spec=argument_spec, mutually_exclusive=[('win', 'file')],
                           supports_check_mode=True)
    channels = Vezuzi(module).export(module.params['name'])
    module.exit_json(changed=False, channels=channels)


if __name__ == '__main__':
    main()
