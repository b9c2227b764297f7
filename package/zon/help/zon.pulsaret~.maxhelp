{
 "patcher": {
  "fileversion": 1,
  "appversion": {
   "major": 8,
   "minor": 5,
   "revision": 5,
   "architecture": "x64",
   "modernui": 1
  },
  "classnamespace": "box",
  "rect": [
   100.0,
   100.0,
   1000.0,
   720.0
  ],
  "bglocked": 0,
  "openinpresentation": 0,
  "default_fontsize": 12.0,
  "default_fontface": 0,
  "default_fontname": "Arial",
  "gridonopen": 1,
  "gridsize": [
   15.0,
   15.0
  ],
  "gridsnaponopen": 1,
  "objectsnaponopen": 1,
  "statusbarvisible": 2,
  "toolbarvisible": 1,
  "lefttoolbarpinned": 0,
  "toptoolbarpinned": 0,
  "righttoolbarpinned": 0,
  "bottomtoolbarpinned": 0,
  "toolbars_unpinned_last_save": 0,
  "tallnewobj": 0,
  "boxanimatetime": 200,
  "enablehscroll": 1,
  "enablevscroll": 1,
  "devicewidth": 0.0,
  "description": "",
  "digest": "",
  "tags": "",
  "style": "",
  "subpatcher_template": "",
  "assistshowspatchername": 0,
  "showrootpatcherontab": 0,
  "boxes": [
   {
    "box": {
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      15.0,
      15.0,
      63.0,
      22.0
     ],
     "patcher": {
      "fileversion": 1,
      "appversion": {
       "major": 8,
       "minor": 5,
       "revision": 5,
       "architecture": "x64",
       "modernui": 1
      },
      "classnamespace": "box",
      "rect": [
       0.0,
       26.0,
       1000.0,
       720.0
      ],
      "bglocked": 0,
      "openinpresentation": 0,
      "default_fontsize": 12.0,
      "default_fontface": 0,
      "default_fontname": "Arial",
      "gridonopen": 1,
      "gridsize": [
       15.0,
       15.0
      ],
      "gridsnaponopen": 1,
      "objectsnaponopen": 1,
      "statusbarvisible": 2,
      "toolbarvisible": 1,
      "lefttoolbarpinned": 0,
      "toptoolbarpinned": 0,
      "righttoolbarpinned": 0,
      "bottomtoolbarpinned": 0,
      "toolbars_unpinned_last_save": 0,
      "tallnewobj": 0,
      "boxanimatetime": 200,
      "enablehscroll": 1,
      "enablevscroll": 1,
      "devicewidth": 0.0,
      "description": "",
      "digest": "",
      "tags": "",
      "style": "",
      "subpatcher_template": "",
      "assistshowspatchername": 0,
      "showontab": 1,
      "boxes": [
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          10.0,
          700.0,
          34.0
         ],
         "text": "zon.pulsaret~",
         "fontface": 1,
         "fontsize": 22.0,
         "id": "obj-1"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          48.0,
          960.0,
          34.0
         ],
         "text": "Pulsar synthesis. Each grain, a pulsaret, plays a single-cycle waveform over and over at the pulsaret frequency, cross-fades between two waveforms and is shaped by a window. Grains start on a regular timetable, the grain rate, or one at a time on the grain message.",
         "linecount": 2,
         "id": "obj-2"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 3,
         "patching_rect": [
          15.0,
          460.0,
          291.0,
          22.0
         ],
         "text": "zon.pulsaret~ zp_sine zp_window zp_square",
         "outlettype": [
          "signal",
          "signal",
          "int"
         ],
         "id": "obj-3"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          15.0,
          400.0,
          24.0,
          24.0
         ],
         "id": "obj-4"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          402.0,
          200.0,
          20.0
         ],
         "text": "start / stop the grain stream",
         "id": "obj-5"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          430.0,
          70.0,
          22.0
         ],
         "text": "start $1",
         "id": "obj-6"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          120.0,
          430.0,
          50.0,
          22.0
         ],
         "text": "grain",
         "id": "obj-7"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          170.0,
          430.0,
          230.0,
          20.0
         ],
         "text": "one grain now, also while stopped",
         "id": "obj-8"
        }
       },
       {
        "box": {
         "maxclass": "live.gain~",
         "numinlets": 2,
         "numoutlets": 5,
         "outlettype": [
          "signal",
          "signal",
          "",
          "float",
          "list"
         ],
         "parameter_enable": 1,
         "patching_rect": [
          15.0,
          500.0,
          48.0,
          136.0
         ],
         "saved_attribute_attributes": {
          "valueof": {
           "parameter_initial": [
            -12.0
           ],
           "parameter_initial_enable": 1,
           "parameter_longname": "zon.pulsaret~ basic gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.pulsaret~_basic_gain",
         "id": "obj-9"
        }
       },
       {
        "box": {
         "maxclass": "ezdac~",
         "numinlets": 2,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          650.0,
          45.0,
          45.0
         ],
         "id": "obj-10"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          662.0,
          110.0,
          20.0
         ],
         "text": "audio on / off",
         "id": "obj-11"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          505.0,
          100.0,
          20.0
         ],
         "text": "output level",
         "id": "obj-12"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          316.0,
          458.0,
          205.0,
          34.0
         ],
         "text": "arguments: wave 1, window, wave 2 (buffer~ names)",
         "linecount": 2,
         "id": "obj-13"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          95.0,
          960.0,
          34.0
         ],
         "text": "1. Switch the audio on (click the speaker below).   2. Switch the grain stream on.   3. Change the numbers, click the messages on the right.   More in the other tabs.",
         "linecount": 2,
         "id": "obj-14"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          140.0,
          140.0,
          62.0
         ],
         "text": "pulsaret frequency in Hz: the pitch inside each grain (440)",
         "linecount": 4,
         "id": "obj-15"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          15.0,
          202.0,
          60.0,
          22.0
         ],
         "id": "obj-16"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          230.0,
          76.0,
          22.0
         ],
         "text": "setCps $1",
         "id": "obj-17"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          160.0,
          140.0,
          140.0,
          34.0
         ],
         "text": "grain rate: grains per second (10)",
         "linecount": 2,
         "id": "obj-18"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          160.0,
          202.0,
          60.0,
          22.0
         ],
         "minimum": 0.0,
         "id": "obj-19"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          160.0,
          230.0,
          103.0,
          22.0
         ],
         "text": "setDensity $1",
         "id": "obj-20"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          305.0,
          140.0,
          140.0,
          34.0
         ],
         "text": "grain length in milliseconds (85)",
         "linecount": 2,
         "id": "obj-21"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          305.0,
          202.0,
          60.0,
          22.0
         ],
         "minimum": 0.0,
         "id": "obj-22"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          305.0,
          230.0,
          96.0,
          22.0
         ],
         "text": "setLength $1",
         "id": "obj-23"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          450.0,
          140.0,
          140.0,
          34.0
         ],
         "text": "amplitude of each new grain (0.5)",
         "linecount": 2,
         "id": "obj-24"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          450.0,
          202.0,
          60.0,
          22.0
         ],
         "id": "obj-25"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          450.0,
          230.0,
          90.0,
          22.0
         ],
         "text": "setLevel $1",
         "id": "obj-26"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          600.0,
          140.0,
          80.0,
          34.0
         ],
         "text": "grains sounding",
         "linecount": 2,
         "id": "obj-27"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          600.0,
          180.0,
          24.0,
          24.0
         ],
         "id": "obj-28"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 1,
         "patching_rect": [
          600.0,
          210.0,
          76.0,
          22.0
         ],
         "text": "metro 100",
         "outlettype": [
          "bang"
         ],
         "id": "obj-29"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          600.0,
          240.0,
          43.0,
          22.0
         ],
         "text": "info",
         "id": "obj-30"
        }
       },
       {
        "box": {
         "maxclass": "number",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          256.0,
          505.0,
          50.0,
          22.0
         ],
         "id": "obj-31"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          311.0,
          505.0,
          150.0,
          48.0
         ],
         "text": "grains sounding at the end of the last signal vector",
         "linecount": 3,
         "id": "obj-32"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          135.0,
          285.0,
          26.0
         ],
         "text": "try these",
         "fontface": 1,
         "fontsize": 14.0,
         "id": "obj-33"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          163.0,
          277.0,
          22.0
         ],
         "text": "setDensity 4, setLength 250, setCps 220",
         "id": "obj-34"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          187.0,
          285.0,
          20.0
         ],
         "text": "slow pulses of long grains",
         "id": "obj-35"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          217.0,
          277.0,
          22.0
         ],
         "text": "setDensity 40, setLength 20, setCps 880",
         "id": "obj-36"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          241.0,
          285.0,
          20.0
         ],
         "text": "a fast stream of short grains",
         "id": "obj-37"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          271.0,
          284.0,
          22.0
         ],
         "text": "setDensity 110, setLength 5, setCps 1760",
         "id": "obj-38"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          295.0,
          285.0,
          48.0
         ],
         "text": "a grain rate in the audio range is heard as a pitch (110 Hz); the pulsaret frequency then acts as a formant that colours it",
         "linecount": 3,
         "id": "obj-39"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          353.0,
          277.0,
          22.0
         ],
         "text": "setDensity 110, setLength 5, setCps 660",
         "id": "obj-40"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          377.0,
          285.0,
          20.0
         ],
         "text": "the same pitch with a lower formant",
         "id": "obj-41"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          407.0,
          285.0,
          36.0
         ],
         "text": "setDensity 10, setLength 85, setCps 440, setLevel 0.5",
         "linecount": 2,
         "id": "obj-42"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          445.0,
          285.0,
          20.0
         ],
         "text": "back to the starting values",
         "id": "obj-43"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          480.0,
          560.0,
          75.0,
          26.0
         ],
         "text": "buffers",
         "fontface": 1,
         "fontsize": 14.0,
         "id": "obj-44"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 0,
         "numoutlets": 3,
         "patching_rect": [
          560.0,
          560.0,
          310.0,
          22.0
         ],
         "patcher": {
          "fileversion": 1,
          "appversion": {
           "major": 8,
           "minor": 5,
           "revision": 5,
           "architecture": "x64",
           "modernui": 1
          },
          "classnamespace": "box",
          "rect": [
           150.0,
           150.0,
           950.0,
           590.0
          ],
          "bglocked": 0,
          "openinpresentation": 0,
          "default_fontsize": 12.0,
          "default_fontface": 0,
          "default_fontname": "Arial",
          "gridonopen": 1,
          "gridsize": [
           15.0,
           15.0
          ],
          "gridsnaponopen": 1,
          "objectsnaponopen": 1,
          "statusbarvisible": 2,
          "toolbarvisible": 1,
          "lefttoolbarpinned": 0,
          "toptoolbarpinned": 0,
          "righttoolbarpinned": 0,
          "bottomtoolbarpinned": 0,
          "toolbars_unpinned_last_save": 0,
          "tallnewobj": 0,
          "boxanimatetime": 200,
          "enablehscroll": 1,
          "enablevscroll": 1,
          "devicewidth": 0.0,
          "description": "",
          "digest": "",
          "tags": "",
          "style": "",
          "subpatcher_template": "",
          "assistshowspatchername": 0,
          "boxes": [
           {
            "box": {
             "maxclass": "comment",
             "numinlets": 1,
             "numoutlets": 0,
             "patching_rect": [
              15.0,
              10.0,
              860.0,
              20.0
             ],
             "text": "When the patch opens, each buffer is given its length in samples and filled, one sample at a time.",
             "id": "obj-1"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 1,
             "patching_rect": [
              15.0,
              45.0,
              70.0,
              22.0
             ],
             "text": "loadbang",
             "outlettype": [
              "bang"
             ],
             "id": "obj-2"
            }
           },
           {
            "box": {
             "maxclass": "button",
             "numinlets": 1,
             "numoutlets": 1,
             "outlettype": [
              "bang"
             ],
             "parameter_enable": 0,
             "patching_rect": [
              100.0,
              44.0,
              24.0,
              24.0
             ],
             "id": "obj-3"
            }
           },
           {
            "box": {
             "maxclass": "comment",
             "numinlets": 1,
             "numoutlets": 0,
             "patching_rect": [
              130.0,
              45.0,
              100.0,
              20.0
             ],
             "text": "fill again",
             "id": "obj-4"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 4,
             "patching_rect": [
              15.0,
              80.0,
              175.0,
              22.0
             ],
             "text": "t b b b b",
             "outlettype": [
              "bang",
              "bang",
              "bang",
              "bang"
             ],
             "id": "obj-5"
            }
           },
           {
            "box": {
             "maxclass": "outlet",
             "index": 1,
             "comment": "size buffer zp_sine",
             "patching_rect": [
              300.0,
              120.0,
              30.0,
              30.0
             ],
             "numinlets": 1,
             "numoutlets": 0,
             "id": "obj-6"
            }
           },
           {
            "box": {
             "maxclass": "outlet",
             "index": 2,
             "comment": "size buffer zp_window",
             "patching_rect": [
              450.0,
              120.0,
              30.0,
              30.0
             ],
             "numinlets": 1,
             "numoutlets": 0,
             "id": "obj-7"
            }
           },
           {
            "box": {
             "maxclass": "outlet",
             "index": 3,
             "comment": "size buffer zp_square",
             "patching_rect": [
              600.0,
              120.0,
              30.0,
              30.0
             ],
             "numinlets": 1,
             "numoutlets": 0,
             "id": "obj-8"
            }
           },
           {
            "box": {
             "maxclass": "comment",
             "numinlets": 1,
             "numoutlets": 0,
             "patching_rect": [
              750.0,
              122.0,
              170.0,
              48.0
             ],
             "text": "first: size each buffer (the trigger fires right to left)",
             "linecount": 3,
             "id": "obj-9"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 3,
             "patching_rect": [
              15.0,
              165.0,
              76.0,
              22.0
             ],
             "text": "uzi 512 0",
             "outlettype": [
              "bang",
              "bang",
              "int"
             ],
             "id": "obj-10"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 2,
             "patching_rect": [
              120.0,
              190.0,
              50.0,
              22.0
             ],
             "text": "t i i",
             "outlettype": [
              "int",
              "int"
             ],
             "id": "obj-11"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 1,
             "patching_rect": [
              160.0,
              215.0,
              204.0,
              22.0
             ],
             "text": "expr sin(6.2831853*$i1/512.)",
             "outlettype": [
              ""
             ],
             "id": "obj-12"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 1,
             "patching_rect": [
              120.0,
              242.0,
              70.0,
              22.0
             ],
             "text": "pack i f",
             "outlettype": [
              ""
             ],
             "id": "obj-13"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 3,
             "numoutlets": 1,
             "patching_rect": [
              220.0,
              242.0,
              103.0,
              22.0
             ],
             "text": "peek~ zp_sine",
             "outlettype": [
              "float"
             ],
             "id": "obj-14"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 3,
             "patching_rect": [
              15.0,
              282.0,
              76.0,
              22.0
             ],
             "text": "uzi 512 0",
             "outlettype": [
              "bang",
              "bang",
              "int"
             ],
             "id": "obj-15"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 2,
             "patching_rect": [
              120.0,
              307.0,
              50.0,
              22.0
             ],
             "text": "t i i",
             "outlettype": [
              "int",
              "int"
             ],
             "id": "obj-16"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 1,
             "patching_rect": [
              160.0,
              332.0,
              257.0,
              22.0
             ],
             "text": "expr 0.5-0.5*cos(6.2831853*$i1/512.)",
             "outlettype": [
              ""
             ],
             "id": "obj-17"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 1,
             "patching_rect": [
              120.0,
              359.0,
              70.0,
              22.0
             ],
             "text": "pack i f",
             "outlettype": [
              ""
             ],
             "id": "obj-18"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 3,
             "numoutlets": 1,
             "patching_rect": [
              220.0,
              359.0,
              116.0,
              22.0
             ],
             "text": "peek~ zp_window",
             "outlettype": [
              "float"
             ],
             "id": "obj-19"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 3,
             "patching_rect": [
              15.0,
              399.0,
              76.0,
              22.0
             ],
             "text": "uzi 512 0",
             "outlettype": [
              "bang",
              "bang",
              "int"
             ],
             "id": "obj-20"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 2,
             "patching_rect": [
              120.0,
              424.0,
              50.0,
              22.0
             ],
             "text": "t i i",
             "outlettype": [
              "int",
              "int"
             ],
             "id": "obj-21"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 1,
             "patching_rect": [
              160.0,
              449.0,
              560.0,
              36.0
             ],
             "text": "expr sin(6.2831853*$i1/512.)+sin(3*6.2831853*$i1/512.)/3.+sin(5*6.2831853*$i1/512.)/5.+sin(7*6.2831853*$i1/512.)/7.",
             "linecount": 2,
             "outlettype": [
              ""
             ],
             "id": "obj-22"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 1,
             "patching_rect": [
              120.0,
              490.0,
              70.0,
              22.0
             ],
             "text": "pack i f",
             "outlettype": [
              ""
             ],
             "id": "obj-23"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 3,
             "numoutlets": 1,
             "patching_rect": [
              220.0,
              490.0,
              116.0,
              22.0
             ],
             "text": "peek~ zp_square",
             "outlettype": [
              "float"
             ],
             "id": "obj-24"
            }
           },
           {
            "box": {
             "maxclass": "comment",
             "numinlets": 1,
             "numoutlets": 0,
             "patching_rect": [
              15.0,
              530.0,
              860.0,
              20.0
             ],
             "text": "then: uzi counts the sample index from 0; expr computes the value; peek~ writes the pair (index, value) into the buffer.",
             "id": "obj-25"
            }
           }
          ],
          "lines": [
           {
            "patchline": {
             "destination": [
              "obj-5",
              0
             ],
             "source": [
              "obj-2",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-5",
              0
             ],
             "source": [
              "obj-3",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-6",
              0
             ],
             "source": [
              "obj-5",
              3
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-7",
              0
             ],
             "source": [
              "obj-5",
              2
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-8",
              0
             ],
             "source": [
              "obj-5",
              1
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-10",
              0
             ],
             "source": [
              "obj-5",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-11",
              0
             ],
             "source": [
              "obj-10",
              2
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-12",
              0
             ],
             "source": [
              "obj-11",
              1
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-13",
              0
             ],
             "source": [
              "obj-11",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-13",
              1
             ],
             "source": [
              "obj-12",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-14",
              0
             ],
             "source": [
              "obj-13",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-15",
              0
             ],
             "source": [
              "obj-5",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-16",
              0
             ],
             "source": [
              "obj-15",
              2
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-17",
              0
             ],
             "source": [
              "obj-16",
              1
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-18",
              0
             ],
             "source": [
              "obj-16",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-18",
              1
             ],
             "source": [
              "obj-17",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-19",
              0
             ],
             "source": [
              "obj-18",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-20",
              0
             ],
             "source": [
              "obj-5",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-21",
              0
             ],
             "source": [
              "obj-20",
              2
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-22",
              0
             ],
             "source": [
              "obj-21",
              1
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-23",
              0
             ],
             "source": [
              "obj-21",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-23",
              1
             ],
             "source": [
              "obj-22",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-24",
              0
             ],
             "source": [
              "obj-23",
              0
             ]
            }
           }
          ]
         },
         "text": "p fill-buffers",
         "saved_object_attributes": {
          "description": "",
          "digest": "",
          "globalpatchername": "",
          "tags": ""
         },
         "outlettype": [
          "",
          "",
          ""
         ],
         "id": "obj-45"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          560.0,
          595.0,
          116.0,
          22.0
         ],
         "text": "sizeinsamps 512",
         "id": "obj-46"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          560.0,
          635.0,
          116.0,
          22.0
         ],
         "text": "buffer~ zp_sine",
         "outlettype": [
          "float",
          "bang"
         ],
         "id": "obj-47"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          710.0,
          595.0,
          116.0,
          22.0
         ],
         "text": "sizeinsamps 512",
         "id": "obj-48"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          710.0,
          635.0,
          130.0,
          22.0
         ],
         "text": "buffer~ zp_window",
         "outlettype": [
          "float",
          "bang"
         ],
         "id": "obj-49"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          860.0,
          595.0,
          116.0,
          22.0
         ],
         "text": "sizeinsamps 512",
         "id": "obj-50"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          860.0,
          635.0,
          130.0,
          22.0
         ],
         "text": "buffer~ zp_square",
         "outlettype": [
          "float",
          "bang"
         ],
         "id": "obj-51"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          480.0,
          675.0,
          500.0,
          34.0
         ],
         "text": "Double-click a buffer~, or zon.pulsaret~ in a locked patcher, to see the waveforms and the window.",
         "linecount": 2,
         "id": "obj-52"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "destination": [
          "obj-6",
          0
         ],
         "source": [
          "obj-4",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-6",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-7",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          0
         ],
         "source": [
          "obj-3",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          1
         ],
         "source": [
          "obj-3",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          0
         ],
         "source": [
          "obj-9",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          1
         ],
         "source": [
          "obj-9",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-17",
          0
         ],
         "source": [
          "obj-16",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-17",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-20",
          0
         ],
         "source": [
          "obj-19",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-20",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-23",
          0
         ],
         "source": [
          "obj-22",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-23",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-26",
          0
         ],
         "source": [
          "obj-25",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-26",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-29",
          0
         ],
         "source": [
          "obj-28",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-30",
          0
         ],
         "source": [
          "obj-29",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-30",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-31",
          0
         ],
         "source": [
          "obj-3",
          2
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-34",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-36",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-38",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-40",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-42",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-46",
          0
         ],
         "source": [
          "obj-45",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-47",
          0
         ],
         "source": [
          "obj-46",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-48",
          0
         ],
         "source": [
          "obj-45",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-49",
          0
         ],
         "source": [
          "obj-48",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-50",
          0
         ],
         "source": [
          "obj-45",
          2
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-51",
          0
         ],
         "source": [
          "obj-50",
          0
         ]
        }
       }
      ]
     },
     "text": "p basic",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "basic",
     "id": "obj-1"
    }
   },
   {
    "box": {
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      125.0,
      15.0,
      63.0,
      22.0
     ],
     "patcher": {
      "fileversion": 1,
      "appversion": {
       "major": 8,
       "minor": 5,
       "revision": 5,
       "architecture": "x64",
       "modernui": 1
      },
      "classnamespace": "box",
      "rect": [
       0.0,
       26.0,
       1000.0,
       720.0
      ],
      "bglocked": 0,
      "openinpresentation": 0,
      "default_fontsize": 12.0,
      "default_fontface": 0,
      "default_fontname": "Arial",
      "gridonopen": 1,
      "gridsize": [
       15.0,
       15.0
      ],
      "gridsnaponopen": 1,
      "objectsnaponopen": 1,
      "statusbarvisible": 2,
      "toolbarvisible": 1,
      "lefttoolbarpinned": 0,
      "toptoolbarpinned": 0,
      "righttoolbarpinned": 0,
      "bottomtoolbarpinned": 0,
      "toolbars_unpinned_last_save": 0,
      "tallnewobj": 0,
      "boxanimatetime": 200,
      "enablehscroll": 1,
      "enablevscroll": 1,
      "devicewidth": 0.0,
      "description": "",
      "digest": "",
      "tags": "",
      "style": "",
      "subpatcher_template": "",
      "assistshowspatchername": 0,
      "showontab": 1,
      "boxes": [
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          10.0,
          700.0,
          34.0
         ],
         "text": "zon.pulsaret~: window, glisson, morph",
         "fontface": 1,
         "fontsize": 22.0,
         "id": "obj-1"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          48.0,
          960.0,
          34.0
         ],
         "text": "What each grain sounds like. These settings are copied into a grain when it starts, so they change the grains started afterwards; interpolation also acts on the grains already sounding.",
         "linecount": 2,
         "id": "obj-2"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 3,
         "patching_rect": [
          15.0,
          460.0,
          291.0,
          22.0
         ],
         "text": "zon.pulsaret~ zp_sine zp_window zp_square",
         "outlettype": [
          "signal",
          "signal",
          "int"
         ],
         "id": "obj-3"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          15.0,
          400.0,
          24.0,
          24.0
         ],
         "id": "obj-4"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          402.0,
          200.0,
          20.0
         ],
         "text": "start / stop the grain stream",
         "id": "obj-5"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          430.0,
          70.0,
          22.0
         ],
         "text": "start $1",
         "id": "obj-6"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          120.0,
          430.0,
          50.0,
          22.0
         ],
         "text": "grain",
         "id": "obj-7"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          170.0,
          430.0,
          230.0,
          20.0
         ],
         "text": "one grain now, also while stopped",
         "id": "obj-8"
        }
       },
       {
        "box": {
         "maxclass": "live.gain~",
         "numinlets": 2,
         "numoutlets": 5,
         "outlettype": [
          "signal",
          "signal",
          "",
          "float",
          "list"
         ],
         "parameter_enable": 1,
         "patching_rect": [
          15.0,
          500.0,
          48.0,
          136.0
         ],
         "saved_attribute_attributes": {
          "valueof": {
           "parameter_initial": [
            -12.0
           ],
           "parameter_initial_enable": 1,
           "parameter_longname": "zon.pulsaret~ shape gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.pulsaret~_shape_gain",
         "id": "obj-9"
        }
       },
       {
        "box": {
         "maxclass": "ezdac~",
         "numinlets": 2,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          650.0,
          45.0,
          45.0
         ],
         "id": "obj-10"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          662.0,
          110.0,
          20.0
         ],
         "text": "audio on / off",
         "id": "obj-11"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          505.0,
          100.0,
          20.0
         ],
         "text": "output level",
         "id": "obj-12"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          316.0,
          458.0,
          205.0,
          34.0
         ],
         "text": "arguments: wave 1, window, wave 2 (buffer~ names)",
         "linecount": 2,
         "id": "obj-13"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          100.0,
          140.0,
          62.0
         ],
         "text": "attack, 0 to 1: share of half the grain over which the window rises (0.25)",
         "linecount": 4,
         "id": "obj-14"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          15.0,
          180.0,
          60.0,
          22.0
         ],
         "minimum": 0.0,
         "maximum": 1.0,
         "id": "obj-15"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          208.0,
          96.0,
          22.0
         ],
         "text": "setAttack $1",
         "id": "obj-16"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          160.0,
          100.0,
          140.0,
          62.0
         ],
         "text": "decay, 0 to 1: share of half the grain over which the window falls (0.25)",
         "linecount": 4,
         "id": "obj-17"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          160.0,
          180.0,
          60.0,
          22.0
         ],
         "minimum": 0.0,
         "maximum": 1.0,
         "id": "obj-18"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          160.0,
          208.0,
          90.0,
          22.0
         ],
         "text": "setDecay $1",
         "id": "obj-19"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          305.0,
          100.0,
          140.0,
          76.0
         ],
         "text": "glisson: glide over each grain; 12 ends at double the frequency, -12 at half (0)",
         "linecount": 5,
         "id": "obj-20"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          305.0,
          180.0,
          60.0,
          22.0
         ],
         "id": "obj-21"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          305.0,
          208.0,
          103.0,
          22.0
         ],
         "text": "setGlisson $1",
         "id": "obj-22"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          450.0,
          100.0,
          140.0,
          62.0
         ],
         "text": "random glisson: each grain adds between 0 and this, same scale (0)",
         "linecount": 4,
         "id": "obj-23"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          450.0,
          180.0,
          60.0,
          22.0
         ],
         "id": "obj-24"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          450.0,
          208.0,
          123.0,
          22.0
         ],
         "text": "setRndGlisson $1",
         "id": "obj-25"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          248.0,
          140.0,
          48.0
         ],
         "text": "morph, 0 to 1: wave 1 (0) to wave 2 (1) (0)",
         "linecount": 3,
         "id": "obj-26"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          15.0,
          300.0,
          60.0,
          22.0
         ],
         "minimum": 0.0,
         "maximum": 1.0,
         "id": "obj-27"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          328.0,
          90.0,
          22.0
         ],
         "text": "setMorph $1",
         "id": "obj-28"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          160.0,
          248.0,
          140.0,
          48.0
         ],
         "text": "random morph: each grain adds between 0 and this (0)",
         "linecount": 3,
         "id": "obj-29"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          160.0,
          300.0,
          60.0,
          22.0
         ],
         "id": "obj-30"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          160.0,
          328.0,
          110.0,
          22.0
         ],
         "text": "setRndMorph $1",
         "id": "obj-31"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          305.0,
          248.0,
          140.0,
          48.0
         ],
         "text": "two-point interpolation of the tables (off)",
         "linecount": 3,
         "id": "obj-32"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          305.0,
          300.0,
          24.0,
          24.0
         ],
         "id": "obj-33"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          305.0,
          328.0,
          76.0,
          22.0
         ],
         "text": "interp $1",
         "id": "obj-34"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          450.0,
          248.0,
          235.0,
          146.0
         ],
         "text": "The window's first half is stretched over the attack, its second half over the decay, and its midpoint value is held in between. 1 stands for half the grain: setAttack 1 and setDecay 1 stretch the whole window over the grain; the starting values 0.25 give an attack and a decay of an eighth of the grain each.",
         "linecount": 10,
         "id": "obj-35"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          95.0,
          285.0,
          26.0
         ],
         "text": "try these",
         "fontface": 1,
         "fontsize": 14.0,
         "id": "obj-36"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          123.0,
          190.0,
          22.0
         ],
         "text": "setAttack 0.02, setDecay 1",
         "id": "obj-37"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          147.0,
          285.0,
          34.0
         ],
         "text": "percussive: a sharp attack, a decay over half the grain",
         "linecount": 2,
         "id": "obj-38"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          191.0,
          170.0,
          22.0
         ],
         "text": "setAttack 1, setDecay 1",
         "id": "obj-39"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          215.0,
          285.0,
          20.0
         ],
         "text": "the whole window stretched over each grain",
         "id": "obj-40"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          245.0,
          285.0,
          22.0
         ],
         "text": "setGlisson 12, setLength 200, setDensity 6",
         "id": "obj-41"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          269.0,
          285.0,
          34.0
         ],
         "text": "long grains, each rising an octave by its end",
         "linecount": 2,
         "id": "obj-42"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          313.0,
          224.0,
          22.0
         ],
         "text": "setGlisson -12, setRndGlisson 6",
         "id": "obj-43"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          337.0,
          285.0,
          20.0
         ],
         "text": "falling grains, each by a different amount",
         "id": "obj-44"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          367.0,
          210.0,
          22.0
         ],
         "text": "setMorph 0.5, setRndMorph 0.5",
         "id": "obj-45"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          391.0,
          285.0,
          34.0
         ],
         "text": "every grain a different mix of the two waveforms",
         "linecount": 2,
         "id": "obj-46"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          435.0,
          285.0,
          50.0
         ],
         "text": "setAttack 0.25, setDecay 0.25, setGlisson 0, setRndGlisson 0, setMorph 0, setRndMorph 0, setLength 85, setDensity 10",
         "linecount": 3,
         "id": "obj-47"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          487.0,
          285.0,
          20.0
         ],
         "text": "back to the starting values",
         "id": "obj-48"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "destination": [
          "obj-6",
          0
         ],
         "source": [
          "obj-4",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-6",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-7",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          0
         ],
         "source": [
          "obj-3",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          1
         ],
         "source": [
          "obj-3",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          0
         ],
         "source": [
          "obj-9",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          1
         ],
         "source": [
          "obj-9",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-16",
          0
         ],
         "source": [
          "obj-15",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-16",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-19",
          0
         ],
         "source": [
          "obj-18",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-19",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-22",
          0
         ],
         "source": [
          "obj-21",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-22",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-25",
          0
         ],
         "source": [
          "obj-24",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-25",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-28",
          0
         ],
         "source": [
          "obj-27",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-28",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-31",
          0
         ],
         "source": [
          "obj-30",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-31",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-34",
          0
         ],
         "source": [
          "obj-33",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-34",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-37",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-39",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-41",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-43",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-45",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-47",
          0
         ]
        }
       }
      ]
     },
     "text": "p shape",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "shape",
     "id": "obj-2"
    }
   },
   {
    "box": {
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      235.0,
      15.0,
      70.0,
      22.0
     ],
     "patcher": {
      "fileversion": 1,
      "appversion": {
       "major": 8,
       "minor": 5,
       "revision": 5,
       "architecture": "x64",
       "modernui": 1
      },
      "classnamespace": "box",
      "rect": [
       0.0,
       26.0,
       1000.0,
       720.0
      ],
      "bglocked": 0,
      "openinpresentation": 0,
      "default_fontsize": 12.0,
      "default_fontface": 0,
      "default_fontname": "Arial",
      "gridonopen": 1,
      "gridsize": [
       15.0,
       15.0
      ],
      "gridsnaponopen": 1,
      "objectsnaponopen": 1,
      "statusbarvisible": 2,
      "toolbarvisible": 1,
      "lefttoolbarpinned": 0,
      "toptoolbarpinned": 0,
      "righttoolbarpinned": 0,
      "bottomtoolbarpinned": 0,
      "toolbars_unpinned_last_save": 0,
      "tallnewobj": 0,
      "boxanimatetime": 200,
      "enablehscroll": 1,
      "enablevscroll": 1,
      "devicewidth": 0.0,
      "description": "",
      "digest": "",
      "tags": "",
      "style": "",
      "subpatcher_template": "",
      "assistshowspatchername": 0,
      "showontab": 1,
      "boxes": [
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          10.0,
          700.0,
          34.0
         ],
         "text": "zon.pulsaret~: random deviations and stereo",
         "fontface": 1,
         "fontsize": 22.0,
         "id": "obj-1"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          48.0,
          960.0,
          34.0
         ],
         "text": "Each new grain can deviate at random from the set frequency, rate and length, and be placed in the stereo field. All of these act on the grains started afterwards.",
         "linecount": 2,
         "id": "obj-2"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 3,
         "patching_rect": [
          15.0,
          460.0,
          291.0,
          22.0
         ],
         "text": "zon.pulsaret~ zp_sine zp_window zp_square",
         "outlettype": [
          "signal",
          "signal",
          "int"
         ],
         "id": "obj-3"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          15.0,
          400.0,
          24.0,
          24.0
         ],
         "id": "obj-4"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          402.0,
          200.0,
          20.0
         ],
         "text": "start / stop the grain stream",
         "id": "obj-5"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          430.0,
          70.0,
          22.0
         ],
         "text": "start $1",
         "id": "obj-6"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          120.0,
          430.0,
          50.0,
          22.0
         ],
         "text": "grain",
         "id": "obj-7"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          170.0,
          430.0,
          230.0,
          20.0
         ],
         "text": "one grain now, also while stopped",
         "id": "obj-8"
        }
       },
       {
        "box": {
         "maxclass": "live.gain~",
         "numinlets": 2,
         "numoutlets": 5,
         "outlettype": [
          "signal",
          "signal",
          "",
          "float",
          "list"
         ],
         "parameter_enable": 1,
         "patching_rect": [
          15.0,
          500.0,
          48.0,
          136.0
         ],
         "saved_attribute_attributes": {
          "valueof": {
           "parameter_initial": [
            -12.0
           ],
           "parameter_initial_enable": 1,
           "parameter_longname": "zon.pulsaret~ spread gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.pulsaret~_spread_gain",
         "id": "obj-9"
        }
       },
       {
        "box": {
         "maxclass": "ezdac~",
         "numinlets": 2,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          650.0,
          45.0,
          45.0
         ],
         "id": "obj-10"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          662.0,
          110.0,
          20.0
         ],
         "text": "audio on / off",
         "id": "obj-11"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          505.0,
          100.0,
          20.0
         ],
         "text": "output level",
         "id": "obj-12"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          316.0,
          458.0,
          205.0,
          34.0
         ],
         "text": "arguments: wave 1, window, wave 2 (buffer~ names)",
         "linecount": 2,
         "id": "obj-13"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          100.0,
          140.0,
          76.0
         ],
         "text": "random frequency in semitones: 12 spreads the grains over \u00b1 6 semitones (0)",
         "linecount": 5,
         "id": "obj-14"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          15.0,
          180.0,
          60.0,
          22.0
         ],
         "id": "obj-15"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          208.0,
          96.0,
          22.0
         ],
         "text": "setRndCps $1",
         "id": "obj-16"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          160.0,
          100.0,
          140.0,
          76.0
         ],
         "text": "random rate, 0 to 1: 1 lets the rate vary by up to \u00b1 50 % from one grain to the next (0)",
         "linecount": 5,
         "id": "obj-17"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          160.0,
          180.0,
          60.0,
          22.0
         ],
         "minimum": 0.0,
         "maximum": 1.0,
         "id": "obj-18"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          160.0,
          208.0,
          123.0,
          22.0
         ],
         "text": "setRndDensity $1",
         "id": "obj-19"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          305.0,
          100.0,
          140.0,
          62.0
         ],
         "text": "random length, 0 to 1: 1 lets each grain's length vary by \u00b1 50 % (0)",
         "linecount": 4,
         "id": "obj-20"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          305.0,
          180.0,
          60.0,
          22.0
         ],
         "minimum": 0.0,
         "maximum": 1.0,
         "id": "obj-21"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          305.0,
          208.0,
          116.0,
          22.0
         ],
         "text": "setRndLength $1",
         "id": "obj-22"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          450.0,
          100.0,
          140.0,
          62.0
         ],
         "text": "width, 0 to 1: stereo spread, or position in manual mode (0)",
         "linecount": 4,
         "id": "obj-23"
        }
       },
       {
        "box": {
         "maxclass": "flonum",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "",
          "bang"
         ],
         "parameter_enable": 0,
         "format": 6,
         "patching_rect": [
          450.0,
          180.0,
          60.0,
          22.0
         ],
         "minimum": 0.0,
         "maximum": 1.0,
         "id": "obj-24"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          450.0,
          208.0,
          90.0,
          22.0
         ],
         "text": "setWidth $1",
         "id": "obj-25"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          248.0,
          140.0,
          62.0
         ],
         "text": "panning mode: off = random width, on = manual position (off)",
         "linecount": 4,
         "id": "obj-26"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          15.0,
          314.0,
          24.0,
          24.0
         ],
         "id": "obj-27"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          342.0,
          130.0,
          22.0
         ],
         "text": "setPanningMode $1",
         "id": "obj-28"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          160.0,
          248.0,
          430.0,
          76.0
         ],
         "text": "Panning mode 0 (random width): at width 0 every grain sounds at full level in both channels; towards 1 each new grain is placed at a random point between left and right. Panning mode 1 (manual): width is the position of every new grain, 0 left, 0.5 centre, 1 right.",
         "linecount": 5,
         "id": "obj-29"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          95.0,
          285.0,
          26.0
         ],
         "text": "try these",
         "fontface": 1,
         "fontsize": 14.0,
         "id": "obj-30"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          123.0,
          285.0,
          36.0
         ],
         "text": "setRndCps 24, setRndDensity 1, setRndLength 1, setWidth 1, setDensity 30",
         "linecount": 2,
         "id": "obj-31"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          161.0,
          285.0,
          34.0
         ],
         "text": "a cloud: pitch, timing, length and place all vary",
         "linecount": 2,
         "id": "obj-32"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          205.0,
          204.0,
          22.0
         ],
         "text": "setRndCps 0.5, setDensity 30",
         "id": "obj-33"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          229.0,
          285.0,
          20.0
         ],
         "text": "a slight chorus",
         "id": "obj-34"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          259.0,
          204.0,
          22.0
         ],
         "text": "setPanningMode 1, setWidth 0",
         "id": "obj-35"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          283.0,
          285.0,
          20.0
         ],
         "text": "every new grain on the left",
         "id": "obj-36"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          313.0,
          204.0,
          22.0
         ],
         "text": "setPanningMode 1, setWidth 1",
         "id": "obj-37"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          337.0,
          285.0,
          20.0
         ],
         "text": "every new grain on the right",
         "id": "obj-38"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          367.0,
          285.0,
          50.0
         ],
         "text": "setRndCps 0, setRndDensity 0, setRndLength 0, setWidth 0, setPanningMode 0, setDensity 10",
         "linecount": 3,
         "id": "obj-39"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          419.0,
          285.0,
          20.0
         ],
         "text": "back to the starting values",
         "id": "obj-40"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          450.0,
          400.0,
          60.0,
          22.0
         ],
         "text": "seed 7",
         "id": "obj-41"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          515.0,
          396.0,
          200.0,
          55.0
         ],
         "text": "seed: the next grains draw from this random state, so the same settings give the same grains every time",
         "id": "obj-42"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "destination": [
          "obj-6",
          0
         ],
         "source": [
          "obj-4",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-6",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-7",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          0
         ],
         "source": [
          "obj-3",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          1
         ],
         "source": [
          "obj-3",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          0
         ],
         "source": [
          "obj-9",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          1
         ],
         "source": [
          "obj-9",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-16",
          0
         ],
         "source": [
          "obj-15",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-16",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-19",
          0
         ],
         "source": [
          "obj-18",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-19",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-22",
          0
         ],
         "source": [
          "obj-21",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-22",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-25",
          0
         ],
         "source": [
          "obj-24",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-25",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-28",
          0
         ],
         "source": [
          "obj-27",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-28",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-31",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-33",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-35",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-37",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-39",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-41",
          0
         ]
        }
       }
      ]
     },
     "text": "p spread",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "spread",
     "id": "obj-3"
    }
   },
   {
    "box": {
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      345.0,
      15.0,
      76.0,
      22.0
     ],
     "patcher": {
      "fileversion": 1,
      "appversion": {
       "major": 8,
       "minor": 5,
       "revision": 5,
       "architecture": "x64",
       "modernui": 1
      },
      "classnamespace": "box",
      "rect": [
       0.0,
       26.0,
       1000.0,
       720.0
      ],
      "bglocked": 0,
      "openinpresentation": 0,
      "default_fontsize": 12.0,
      "default_fontface": 0,
      "default_fontname": "Arial",
      "gridonopen": 1,
      "gridsize": [
       15.0,
       15.0
      ],
      "gridsnaponopen": 1,
      "objectsnaponopen": 1,
      "statusbarvisible": 2,
      "toolbarvisible": 1,
      "lefttoolbarpinned": 0,
      "toptoolbarpinned": 0,
      "righttoolbarpinned": 0,
      "bottomtoolbarpinned": 0,
      "toolbars_unpinned_last_save": 0,
      "tallnewobj": 0,
      "boxanimatetime": 200,
      "enablehscroll": 1,
      "enablevscroll": 1,
      "devicewidth": 0.0,
      "description": "",
      "digest": "",
      "tags": "",
      "style": "",
      "subpatcher_template": "",
      "assistshowspatchername": 0,
      "showontab": 1,
      "boxes": [
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          10.0,
          700.0,
          34.0
         ],
         "text": "zon.pulsaret~: buffers",
         "fontface": 1,
         "fontsize": 22.0,
         "id": "obj-1"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          48.0,
          960.0,
          34.0
         ],
         "text": "zon.pulsaret~ reads three buffer~ objects by name: wave 1, the window and wave 2. Until all three name buffers that exist and hold samples, it is silent and its grain timetable stands still; it posts no error. This object was made without arguments: name its buffers first.",
         "linecount": 2,
         "id": "obj-2"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 3,
         "patching_rect": [
          15.0,
          460.0,
          103.0,
          22.0
         ],
         "text": "zon.pulsaret~",
         "outlettype": [
          "signal",
          "signal",
          "int"
         ],
         "id": "obj-3"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          15.0,
          400.0,
          24.0,
          24.0
         ],
         "id": "obj-4"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          402.0,
          200.0,
          20.0
         ],
         "text": "start / stop the grain stream",
         "id": "obj-5"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          430.0,
          70.0,
          22.0
         ],
         "text": "start $1",
         "id": "obj-6"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          120.0,
          430.0,
          50.0,
          22.0
         ],
         "text": "grain",
         "id": "obj-7"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          170.0,
          430.0,
          230.0,
          20.0
         ],
         "text": "one grain now, also while stopped",
         "id": "obj-8"
        }
       },
       {
        "box": {
         "maxclass": "live.gain~",
         "numinlets": 2,
         "numoutlets": 5,
         "outlettype": [
          "signal",
          "signal",
          "",
          "float",
          "list"
         ],
         "parameter_enable": 1,
         "patching_rect": [
          15.0,
          500.0,
          48.0,
          136.0
         ],
         "saved_attribute_attributes": {
          "valueof": {
           "parameter_initial": [
            -12.0
           ],
           "parameter_initial_enable": 1,
           "parameter_longname": "zon.pulsaret~ buffers gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.pulsaret~_buffers_gain",
         "id": "obj-9"
        }
       },
       {
        "box": {
         "maxclass": "ezdac~",
         "numinlets": 2,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          650.0,
          45.0,
          45.0
         ],
         "id": "obj-10"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          662.0,
          110.0,
          20.0
         ],
         "text": "audio on / off",
         "id": "obj-11"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          505.0,
          100.0,
          20.0
         ],
         "text": "output level",
         "id": "obj-12"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          100.0,
          500.0,
          34.0
         ],
         "text": "setbuf: wave 1, window and wave 2 at once (a position that is not a name is left as it was)",
         "linecount": 2,
         "id": "obj-13"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          136.0,
          244.0,
          22.0
         ],
         "text": "setbuf zp_sine zp_window zp_square",
         "id": "obj-14"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          274.0,
          136.0,
          217.0,
          22.0
         ],
         "text": "setbuf zp_saw zp_gauss zp_sine",
         "id": "obj-15"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          174.0,
          500.0,
          20.0
         ],
         "text": "setWave1: wave 1 only",
         "id": "obj-16"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          196.0,
          123.0,
          22.0
         ],
         "text": "setWave1 zp_sine",
         "id": "obj-17"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          153.0,
          196.0,
          116.0,
          22.0
         ],
         "text": "setWave1 zp_saw",
         "id": "obj-18"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          234.0,
          500.0,
          20.0
         ],
         "text": "setWave2: wave 2 only (heard as the morph moves towards 1)",
         "id": "obj-19"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          256.0,
          137.0,
          22.0
         ],
         "text": "setWave2 zp_square",
         "id": "obj-20"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          167.0,
          256.0,
          116.0,
          22.0
         ],
         "text": "setWave2 zp_saw",
         "id": "obj-21"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          294.0,
          500.0,
          20.0
         ],
         "text": "setWindowing: the window only",
         "id": "obj-22"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          316.0,
          163.0,
          22.0
         ],
         "text": "setWindowing zp_window",
         "id": "obj-23"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          193.0,
          316.0,
          157.0,
          22.0
         ],
         "text": "setWindowing zp_gauss",
         "id": "obj-24"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          130.0,
          354.0,
          96.0,
          22.0
         ],
         "text": "setMorph 0.5",
         "id": "obj-25"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          354.0,
          110.0,
          34.0
         ],
         "text": "hear both waves:",
         "linecount": 2,
         "id": "obj-26"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          100.0,
          420.0,
          90.0
         ],
         "text": "Waveforms: one cycle of any length; the grain reads it at the pulsaret frequency. Window: any length; its first half makes the attack, its second half the decay. Only the first channel of a buffer is read. A buffer that is reloaded or resized is followed from the next signal vector. Double-click zon.pulsaret~ in a locked patcher to open the windows of its buffers.",
         "linecount": 6,
         "id": "obj-27"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          480.0,
          560.0,
          110.0,
          26.0
         ],
         "text": "more buffers",
         "fontface": 1,
         "fontsize": 14.0,
         "id": "obj-28"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 0,
         "numoutlets": 2,
         "patching_rect": [
          600.0,
          560.0,
          160.0,
          22.0
         ],
         "patcher": {
          "fileversion": 1,
          "appversion": {
           "major": 8,
           "minor": 5,
           "revision": 5,
           "architecture": "x64",
           "modernui": 1
          },
          "classnamespace": "box",
          "rect": [
           150.0,
           150.0,
           905.0,
           487.0
          ],
          "bglocked": 0,
          "openinpresentation": 0,
          "default_fontsize": 12.0,
          "default_fontface": 0,
          "default_fontname": "Arial",
          "gridonopen": 1,
          "gridsize": [
           15.0,
           15.0
          ],
          "gridsnaponopen": 1,
          "objectsnaponopen": 1,
          "statusbarvisible": 2,
          "toolbarvisible": 1,
          "lefttoolbarpinned": 0,
          "toptoolbarpinned": 0,
          "righttoolbarpinned": 0,
          "bottomtoolbarpinned": 0,
          "toolbars_unpinned_last_save": 0,
          "tallnewobj": 0,
          "boxanimatetime": 200,
          "enablehscroll": 1,
          "enablevscroll": 1,
          "devicewidth": 0.0,
          "description": "",
          "digest": "",
          "tags": "",
          "style": "",
          "subpatcher_template": "",
          "assistshowspatchername": 0,
          "boxes": [
           {
            "box": {
             "maxclass": "comment",
             "numinlets": 1,
             "numoutlets": 0,
             "patching_rect": [
              15.0,
              10.0,
              860.0,
              20.0
             ],
             "text": "When the patch opens, each buffer is given its length in samples and filled, one sample at a time.",
             "id": "obj-1"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 1,
             "patching_rect": [
              15.0,
              45.0,
              70.0,
              22.0
             ],
             "text": "loadbang",
             "outlettype": [
              "bang"
             ],
             "id": "obj-2"
            }
           },
           {
            "box": {
             "maxclass": "button",
             "numinlets": 1,
             "numoutlets": 1,
             "outlettype": [
              "bang"
             ],
             "parameter_enable": 0,
             "patching_rect": [
              100.0,
              44.0,
              24.0,
              24.0
             ],
             "id": "obj-3"
            }
           },
           {
            "box": {
             "maxclass": "comment",
             "numinlets": 1,
             "numoutlets": 0,
             "patching_rect": [
              130.0,
              45.0,
              100.0,
              20.0
             ],
             "text": "fill again",
             "id": "obj-4"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 3,
             "patching_rect": [
              15.0,
              80.0,
              130.0,
              22.0
             ],
             "text": "t b b b",
             "outlettype": [
              "bang",
              "bang",
              "bang"
             ],
             "id": "obj-5"
            }
           },
           {
            "box": {
             "maxclass": "outlet",
             "index": 1,
             "comment": "size buffer zp_saw",
             "patching_rect": [
              300.0,
              120.0,
              30.0,
              30.0
             ],
             "numinlets": 1,
             "numoutlets": 0,
             "id": "obj-6"
            }
           },
           {
            "box": {
             "maxclass": "outlet",
             "index": 2,
             "comment": "size buffer zp_gauss",
             "patching_rect": [
              450.0,
              120.0,
              30.0,
              30.0
             ],
             "numinlets": 1,
             "numoutlets": 0,
             "id": "obj-7"
            }
           },
           {
            "box": {
             "maxclass": "comment",
             "numinlets": 1,
             "numoutlets": 0,
             "patching_rect": [
              600.0,
              122.0,
              170.0,
              48.0
             ],
             "text": "first: size each buffer (the trigger fires right to left)",
             "linecount": 3,
             "id": "obj-8"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 3,
             "patching_rect": [
              15.0,
              165.0,
              76.0,
              22.0
             ],
             "text": "uzi 512 0",
             "outlettype": [
              "bang",
              "bang",
              "int"
             ],
             "id": "obj-9"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 2,
             "patching_rect": [
              120.0,
              190.0,
              50.0,
              22.0
             ],
             "text": "t i i",
             "outlettype": [
              "int",
              "int"
             ],
             "id": "obj-10"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 1,
             "patching_rect": [
              160.0,
              215.0,
              560.0,
              50.0
             ],
             "text": "expr 0.55*(sin(6.2831853*$i1/512.)+sin(2*6.2831853*$i1/512.)/2.+sin(3*6.2831853*$i1/512.)/3.+sin(4*6.2831853*$i1/512.)/4.+sin(5*6.2831853*$i1/512.)/5.+sin(6*6.2831853*$i1/512.)/6.)",
             "linecount": 3,
             "outlettype": [
              ""
             ],
             "id": "obj-11"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 1,
             "patching_rect": [
              120.0,
              270.0,
              70.0,
              22.0
             ],
             "text": "pack i f",
             "outlettype": [
              ""
             ],
             "id": "obj-12"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 3,
             "numoutlets": 1,
             "patching_rect": [
              220.0,
              270.0,
              96.0,
              22.0
             ],
             "text": "peek~ zp_saw",
             "outlettype": [
              "float"
             ],
             "id": "obj-13"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 3,
             "patching_rect": [
              15.0,
              310.0,
              76.0,
              22.0
             ],
             "text": "uzi 512 0",
             "outlettype": [
              "bang",
              "bang",
              "int"
             ],
             "id": "obj-14"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 2,
             "patching_rect": [
              120.0,
              335.0,
              50.0,
              22.0
             ],
             "text": "t i i",
             "outlettype": [
              "int",
              "int"
             ],
             "id": "obj-15"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 1,
             "numoutlets": 1,
             "patching_rect": [
              160.0,
              360.0,
              338.0,
              22.0
             ],
             "text": "expr exp(-0.5*(($i1-256.)/64.)*(($i1-256.)/64.))",
             "outlettype": [
              ""
             ],
             "id": "obj-16"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 2,
             "numoutlets": 1,
             "patching_rect": [
              120.0,
              387.0,
              70.0,
              22.0
             ],
             "text": "pack i f",
             "outlettype": [
              ""
             ],
             "id": "obj-17"
            }
           },
           {
            "box": {
             "maxclass": "newobj",
             "numinlets": 3,
             "numoutlets": 1,
             "patching_rect": [
              220.0,
              387.0,
              110.0,
              22.0
             ],
             "text": "peek~ zp_gauss",
             "outlettype": [
              "float"
             ],
             "id": "obj-18"
            }
           },
           {
            "box": {
             "maxclass": "comment",
             "numinlets": 1,
             "numoutlets": 0,
             "patching_rect": [
              15.0,
              427.0,
              860.0,
              20.0
             ],
             "text": "then: uzi counts the sample index from 0; expr computes the value; peek~ writes the pair (index, value) into the buffer.",
             "id": "obj-19"
            }
           }
          ],
          "lines": [
           {
            "patchline": {
             "destination": [
              "obj-5",
              0
             ],
             "source": [
              "obj-2",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-5",
              0
             ],
             "source": [
              "obj-3",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-6",
              0
             ],
             "source": [
              "obj-5",
              2
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-7",
              0
             ],
             "source": [
              "obj-5",
              1
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-9",
              0
             ],
             "source": [
              "obj-5",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-10",
              0
             ],
             "source": [
              "obj-9",
              2
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-11",
              0
             ],
             "source": [
              "obj-10",
              1
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-12",
              0
             ],
             "source": [
              "obj-10",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-12",
              1
             ],
             "source": [
              "obj-11",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-13",
              0
             ],
             "source": [
              "obj-12",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-14",
              0
             ],
             "source": [
              "obj-5",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-15",
              0
             ],
             "source": [
              "obj-14",
              2
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-16",
              0
             ],
             "source": [
              "obj-15",
              1
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-17",
              0
             ],
             "source": [
              "obj-15",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-17",
              1
             ],
             "source": [
              "obj-16",
              0
             ]
            }
           },
           {
            "patchline": {
             "destination": [
              "obj-18",
              0
             ],
             "source": [
              "obj-17",
              0
             ]
            }
           }
          ]
         },
         "text": "p fill-more-buffers",
         "saved_object_attributes": {
          "description": "",
          "digest": "",
          "globalpatchername": "",
          "tags": ""
         },
         "outlettype": [
          "",
          ""
         ],
         "id": "obj-29"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          600.0,
          595.0,
          116.0,
          22.0
         ],
         "text": "sizeinsamps 512",
         "id": "obj-30"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          600.0,
          635.0,
          110.0,
          22.0
         ],
         "text": "buffer~ zp_saw",
         "outlettype": [
          "float",
          "bang"
         ],
         "id": "obj-31"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          750.0,
          595.0,
          116.0,
          22.0
         ],
         "text": "sizeinsamps 512",
         "id": "obj-32"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          750.0,
          635.0,
          123.0,
          22.0
         ],
         "text": "buffer~ zp_gauss",
         "outlettype": [
          "float",
          "bang"
         ],
         "id": "obj-33"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          480.0,
          675.0,
          500.0,
          34.0
         ],
         "text": "zp_saw: a sawtooth-like wave of six harmonics; zp_gauss: a bell-shaped window.",
         "linecount": 2,
         "id": "obj-34"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "destination": [
          "obj-6",
          0
         ],
         "source": [
          "obj-4",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-6",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-7",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          0
         ],
         "source": [
          "obj-3",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          1
         ],
         "source": [
          "obj-3",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          0
         ],
         "source": [
          "obj-9",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          1
         ],
         "source": [
          "obj-9",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-14",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-15",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-17",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-18",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-20",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-21",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-23",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-24",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-25",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-30",
          0
         ],
         "source": [
          "obj-29",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-31",
          0
         ],
         "source": [
          "obj-30",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-32",
          0
         ],
         "source": [
          "obj-29",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-33",
          0
         ],
         "source": [
          "obj-32",
          0
         ]
        }
       }
      ]
     },
     "text": "p buffers",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "buffers",
     "id": "obj-4"
    }
   },
   {
    "box": {
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      455.0,
      15.0,
      78,
      22.0
     ],
     "text": "p scale",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "scale",
     "id": "obj-5",
     "patcher": {
      "fileversion": 1,
      "appversion": {
       "major": 8,
       "minor": 5,
       "revision": 5,
       "architecture": "x64",
       "modernui": 1
      },
      "classnamespace": "box",
      "rect": [
       0.0,
       26.0,
       1000.0,
       720.0
      ],
      "bglocked": 0,
      "openinpresentation": 0,
      "default_fontsize": 12.0,
      "default_fontface": 0,
      "default_fontname": "Arial",
      "gridonopen": 1,
      "gridsize": [
       15.0,
       15.0
      ],
      "gridsnaponopen": 1,
      "objectsnaponopen": 1,
      "statusbarvisible": 2,
      "toolbarvisible": 1,
      "lefttoolbarpinned": 0,
      "toptoolbarpinned": 0,
      "righttoolbarpinned": 0,
      "bottomtoolbarpinned": 0,
      "toolbars_unpinned_last_save": 0,
      "tallnewobj": 0,
      "boxanimatetime": 200,
      "enablehscroll": 1,
      "enablevscroll": 1,
      "devicewidth": 0.0,
      "description": "",
      "digest": "",
      "tags": "",
      "style": "",
      "subpatcher_template": "",
      "assistshowspatchername": 0,
      "showontab": 1,
      "boxes": [
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          10.0,
          700.0,
          34.0
         ],
         "text": "zon.pulsaret~: scales and scattered levels",
         "fontface": 1,
         "fontsize": 22.0,
         "id": "obj-1"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          48.0,
          960.0,
          48.0
         ],
         "text": "setScale rounds each grain's random frequency deviation (setRndCps) to a scale, repeating every octave from setScaleRoot; setRndLevel scatters the level of each new grain, in decibels.",
         "linecount": 2,
         "id": "obj-2"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 3,
         "outlettype": [
          "signal",
          "signal",
          "int"
         ],
         "patching_rect": [
          15.0,
          460.0,
          250.0,
          22.0
         ],
         "text": "zon.pulsaret~ zp_sine zp_window zp_square",
         "id": "obj-3"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          15.0,
          400.0,
          24.0,
          24.0
         ],
         "id": "obj-4"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          430.0,
          70.0,
          22.0
         ],
         "text": "start $1",
         "id": "obj-5"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          402.0,
          200.0,
          20.0
         ],
         "text": "start / stop the grain stream",
         "id": "obj-6"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          95.0,
          285.0,
          26.0
         ],
         "text": "try these",
         "fontface": 1,
         "fontsize": 14.0,
         "id": "obj-7"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          123.0,
          285.0,
          36.0
         ],
         "text": "setCps 220, setRndCps 24, setScale 0 4 7",
         "linecount": 2,
         "id": "obj-8"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          161.0,
          285.0,
          20.0
         ],
         "text": "random frequencies on a major triad",
         "id": "obj-9"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          191.0,
          285.0,
          22.0
         ],
         "text": "setScale 0 3 7 10, setScaleRoot 9",
         "id": "obj-10"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          215.0,
          285.0,
          20.0
         ],
         "text": "a minor seventh chord from 9 semitones up",
         "id": "obj-11"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          245.0,
          285.0,
          22.0
         ],
         "text": "setScale",
         "id": "obj-12"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          269.0,
          285.0,
          20.0
         ],
         "text": "the scale off",
         "id": "obj-13"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          299.0,
          285.0,
          22.0
         ],
         "text": "setRndLevel 18",
         "id": "obj-14"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          323.0,
          285.0,
          20.0
         ],
         "text": "levels scattered over 9 dB either side",
         "id": "obj-15"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          700.0,
          353.0,
          285.0,
          36.0
         ],
         "text": "setRndCps 0, setRndLevel 0, setCps 440",
         "linecount": 2,
         "id": "obj-16"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          391.0,
          285.0,
          20.0
         ],
         "text": "back to the starting values",
         "id": "obj-17"
        }
       },
       {
        "box": {
         "maxclass": "live.gain~",
         "numinlets": 2,
         "numoutlets": 5,
         "outlettype": [
          "signal",
          "signal",
          "",
          "float",
          "list"
         ],
         "parameter_enable": 1,
         "patching_rect": [
          15.0,
          500.0,
          48.0,
          136.0
         ],
         "saved_attribute_attributes": {
          "valueof": {
           "parameter_initial": [
            -12.0
           ],
           "parameter_initial_enable": 1,
           "parameter_longname": "scale-gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "scale-gain",
         "id": "obj-18"
        }
       },
       {
        "box": {
         "maxclass": "ezdac~",
         "numinlets": 2,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          650.0,
          45.0,
          45.0
         ],
         "id": "obj-19"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          662.0,
          110.0,
          20.0
         ],
         "text": "audio on / off",
         "id": "obj-20"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "destination": [
          "obj-5",
          0
         ],
         "source": [
          "obj-4",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-5",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-8",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-10",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-12",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-14",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-16",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-18",
          0
         ],
         "source": [
          "obj-3",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-18",
          1
         ],
         "source": [
          "obj-3",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-19",
          0
         ],
         "source": [
          "obj-18",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-19",
          1
         ],
         "source": [
          "obj-18",
          1
         ]
        }
       }
      ]
     }
    }
   },
   {
    "box": {
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      461.0,
      15.0,
      69.0,
      22.0
     ],
     "patcher": {
      "fileversion": 1,
      "appversion": {
       "major": 8,
       "minor": 5,
       "revision": 5,
       "architecture": "x64",
       "modernui": 1
      },
      "classnamespace": "box",
      "rect": [
       0.0,
       26.0,
       1000.0,
       720.0
      ],
      "bglocked": 0,
      "openinpresentation": 0,
      "default_fontsize": 12.0,
      "default_fontface": 0,
      "default_fontname": "Arial",
      "gridonopen": 1,
      "gridsize": [
       15.0,
       15.0
      ],
      "gridsnaponopen": 1,
      "objectsnaponopen": 1,
      "statusbarvisible": 2,
      "toolbarvisible": 1,
      "lefttoolbarpinned": 0,
      "toptoolbarpinned": 0,
      "righttoolbarpinned": 0,
      "bottomtoolbarpinned": 0,
      "toolbars_unpinned_last_save": 0,
      "tallnewobj": 0,
      "boxanimatetime": 200,
      "enablehscroll": 1,
      "enablevscroll": 1,
      "devicewidth": 0.0,
      "description": "",
      "digest": "",
      "tags": "",
      "style": "",
      "subpatcher_template": "",
      "assistshowspatchername": 0,
      "showontab": 1,
      "boxes": [
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          10.0,
          700.0,
          34.0
         ],
         "text": "zon.pulsaret~: masks and length modes",
         "fontface": 1,
         "fontsize": 22.0,
         "id": "obj-1"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          48.0,
          960.0,
          48.0
         ],
         "text": "Masks take grains away or place them without touching the others: each counts the grains started (timed, on grain, on a sync edge) from when it is set. The length modes tie a pulsaret's length to its rate (duty cycle) or to its own frequency (cycles).",
         "linecount": 3,
         "id": "obj-2"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 3,
         "patching_rect": [
          15.0,
          460.0,
          307.0,
          22.0
         ],
         "text": "zon.pulsaret~ zp_sine zp_window zp_square",
         "outlettype": [
          "signal",
          "signal",
          ""
         ],
         "id": "obj-3"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          15.0,
          400.0,
          24.0,
          24.0
         ],
         "id": "obj-4"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          402.0,
          200.0,
          20.0
         ],
         "text": "start / stop the grain stream",
         "id": "obj-5"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          430.0,
          70.0,
          22.0
         ],
         "text": "start $1",
         "id": "obj-6"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          120.0,
          430.0,
          50.0,
          22.0
         ],
         "text": "grain",
         "id": "obj-7"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          170.0,
          430.0,
          230.0,
          20.0
         ],
         "text": "one grain now, also while stopped",
         "id": "obj-8"
        }
       },
       {
        "box": {
         "maxclass": "live.gain~",
         "numinlets": 2,
         "numoutlets": 5,
         "outlettype": [
          "signal",
          "signal",
          "",
          "float",
          "list"
         ],
         "parameter_enable": 1,
         "patching_rect": [
          15.0,
          500.0,
          48.0,
          136.0
         ],
         "saved_attribute_attributes": {
          "valueof": {
           "parameter_initial": [
            -12.0
           ],
           "parameter_initial_enable": 1,
           "parameter_longname": "zon.pulsaret~ spread gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.pulsaret~_spread_gain",
         "id": "obj-9"
        }
       },
       {
        "box": {
         "maxclass": "ezdac~",
         "numinlets": 2,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          650.0,
          45.0,
          45.0
         ],
         "id": "obj-10"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          662.0,
          110.0,
          20.0
         ],
         "text": "audio on / off",
         "id": "obj-11"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          505.0,
          100.0,
          20.0
         ],
         "text": "output level",
         "id": "obj-12"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          110.0,
          420.0,
          34.0
         ],
         "text": "setBurst ON OFF: ON grains sound, the next OFF are muted, over and over (0 0: off)",
         "linecount": 2,
         "id": "obj-100"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          110.0,
          104.0,
          22.0
         ],
         "text": "setBurst 2 1",
         "id": "obj-101"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          129.0,
          110.0,
          104.0,
          22.0
         ],
         "text": "setBurst 1 3",
         "id": "obj-102"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          243.0,
          110.0,
          104.0,
          22.0
         ],
         "text": "setBurst 0 0",
         "id": "obj-103"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          150.0,
          420.0,
          34.0
         ],
         "text": "setMask: the chance, 0 to 1, that a grain is muted, drawn from a stream of its own (0: off)",
         "linecount": 2,
         "id": "obj-104"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          150.0,
          97.0,
          22.0
         ],
         "text": "setMask 0.3",
         "id": "obj-105"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          122.0,
          150.0,
          97.0,
          22.0
         ],
         "text": "setMask 0.7",
         "id": "obj-106"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          229.0,
          150.0,
          83.0,
          22.0
         ],
         "text": "setMask 0",
         "id": "obj-107"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          190.0,
          420.0,
          34.0
         ],
         "text": "setGainMask: a gain for each grain in turn, up to 32 (0 mutes, below 0 inverts; none: off)",
         "linecount": 2,
         "id": "obj-108"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          190.0,
          202.0,
          22.0
         ],
         "text": "setGainMask 1 0.5 0.25 0.1",
         "id": "obj-109"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          227.0,
          190.0,
          132.0,
          22.0
         ],
         "text": "setGainMask 1 -1",
         "id": "obj-110"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          369.0,
          190.0,
          97.0,
          22.0
         ],
         "text": "setGainMask",
         "id": "obj-111"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          230.0,
          420.0,
          34.0
         ],
         "text": "setChannelMask: a position for each grain in turn, 0 left to 1 right, up to 32 (none: off)",
         "linecount": 2,
         "id": "obj-112"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          230.0,
          146.0,
          22.0
         ],
         "text": "setChannelMask 0 1",
         "id": "obj-113"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          171.0,
          230.0,
          202.0,
          22.0
         ],
         "text": "setChannelMask 0 0 1 1 0.5",
         "id": "obj-114"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          383.0,
          230.0,
          118.0,
          22.0
         ],
         "text": "setChannelMask",
         "id": "obj-115"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          270.0,
          420.0,
          34.0
         ],
         "text": "a masked grain keeps the timetable and every random draw: masking only takes grains away",
         "linecount": 2,
         "id": "obj-116"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          270.0,
          209.0,
          22.0
         ],
         "text": "setDensity 40, setRndCps 12",
         "id": "obj-117"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          234.0,
          270.0,
          202.0,
          22.0
         ],
         "text": "setDensity 10, setRndCps 0",
         "id": "obj-118"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          310.0,
          420.0,
          34.0
         ],
         "text": "setDuty: each pulsaret lasts this many times its emission interval (above 1 they overlap; 0: off)",
         "linecount": 2,
         "id": "obj-119"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          310.0,
          209.0,
          22.0
         ],
         "text": "setDensity 100, setDuty 0.5",
         "id": "obj-120"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          234.0,
          310.0,
          83.0,
          22.0
         ],
         "text": "setDuty 2",
         "id": "obj-121"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          327.0,
          310.0,
          83.0,
          22.0
         ],
         "text": "setDuty 0",
         "id": "obj-122"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          350.0,
          420.0,
          34.0
         ],
         "text": "setCycles: each pulsaret lasts this many periods of its own frequency (0: off)",
         "linecount": 2,
         "id": "obj-123"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          350.0,
          181.0,
          22.0
         ],
         "text": "setCps 600, setCycles 3",
         "id": "obj-124"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          206.0,
          350.0,
          104.0,
          22.0
         ],
         "text": "setCycles 20",
         "id": "obj-125"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          320.0,
          350.0,
          97.0,
          22.0
         ],
         "text": "setCycles 0",
         "id": "obj-126"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          390.0,
          420.0,
          34.0
         ],
         "text": "setLength ends either mode: the length in milliseconds again",
         "linecount": 2,
         "id": "obj-127"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          390.0,
          104.0,
          22.0
         ],
         "text": "setLength 85",
         "id": "obj-128"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "destination": [
          "obj-6",
          0
         ],
         "source": [
          "obj-4",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-6",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-7",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          0
         ],
         "source": [
          "obj-3",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          1
         ],
         "source": [
          "obj-3",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          0
         ],
         "source": [
          "obj-9",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          1
         ],
         "source": [
          "obj-9",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-101",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-102",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-103",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-105",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-106",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-107",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-109",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-110",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-111",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-113",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-114",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-115",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-117",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-118",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-120",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-121",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-122",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-124",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-125",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-126",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-128",
          0
         ]
        }
       }
      ]
     },
     "text": "p masks",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "masks",
     "id": "obj-6"
    }
   },
   {
    "box": {
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      570.0,
      15.0,
      62.0,
      22.0
     ],
     "patcher": {
      "fileversion": 1,
      "appversion": {
       "major": 8,
       "minor": 5,
       "revision": 5,
       "architecture": "x64",
       "modernui": 1
      },
      "classnamespace": "box",
      "rect": [
       0.0,
       26.0,
       1000.0,
       720.0
      ],
      "bglocked": 0,
      "openinpresentation": 0,
      "default_fontsize": 12.0,
      "default_fontface": 0,
      "default_fontname": "Arial",
      "gridonopen": 1,
      "gridsize": [
       15.0,
       15.0
      ],
      "gridsnaponopen": 1,
      "objectsnaponopen": 1,
      "statusbarvisible": 2,
      "toolbarvisible": 1,
      "lefttoolbarpinned": 0,
      "toptoolbarpinned": 0,
      "righttoolbarpinned": 0,
      "bottomtoolbarpinned": 0,
      "toolbars_unpinned_last_save": 0,
      "tallnewobj": 0,
      "boxanimatetime": 200,
      "enablehscroll": 1,
      "enablevscroll": 1,
      "devicewidth": 0.0,
      "description": "",
      "digest": "",
      "tags": "",
      "style": "",
      "subpatcher_template": "",
      "assistshowspatchername": 0,
      "showontab": 1,
      "boxes": [
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          10.0,
          700.0,
          34.0
         ],
         "text": "zon.pulsaret~: sync and overload",
         "fontface": 1,
         "fontsize": 22.0,
         "id": "obj-1"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          48.0,
          960.0,
          48.0
         ],
         "text": "sync makes the signal inlet a trigger: a grain starts on the very sample where the input rises above 0. When no room is left, setSteal chooses what happens, and stats reports it. setNormalize keeps the loudness as the rate or length changes.",
         "linecount": 3,
         "id": "obj-2"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 4,
         "patching_rect": [
          15.0,
          460.0,
          370.0,
          22.0
         ],
         "text": "zon.pulsaret~ zp_sine zp_window zp_square @onset 1",
         "outlettype": [
          "signal",
          "signal",
          "",
          "signal"
         ],
         "id": "obj-3"
        }
       },
       {
        "box": {
         "maxclass": "toggle",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "int"
         ],
         "parameter_enable": 0,
         "patching_rect": [
          15.0,
          400.0,
          24.0,
          24.0
         ],
         "id": "obj-4"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          402.0,
          200.0,
          20.0
         ],
         "text": "start / stop the grain stream",
         "id": "obj-5"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          430.0,
          70.0,
          22.0
         ],
         "text": "start $1",
         "id": "obj-6"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          120.0,
          430.0,
          50.0,
          22.0
         ],
         "text": "grain",
         "id": "obj-7"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          170.0,
          430.0,
          230.0,
          20.0
         ],
         "text": "one grain now, also while stopped",
         "id": "obj-8"
        }
       },
       {
        "box": {
         "maxclass": "live.gain~",
         "numinlets": 2,
         "numoutlets": 5,
         "outlettype": [
          "signal",
          "signal",
          "",
          "float",
          "list"
         ],
         "parameter_enable": 1,
         "patching_rect": [
          15.0,
          500.0,
          48.0,
          136.0
         ],
         "saved_attribute_attributes": {
          "valueof": {
           "parameter_initial": [
            -12.0
           ],
           "parameter_initial_enable": 1,
           "parameter_longname": "zon.pulsaret~ spread gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.pulsaret~_spread_gain",
         "id": "obj-9"
        }
       },
       {
        "box": {
         "maxclass": "ezdac~",
         "numinlets": 2,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          650.0,
          45.0,
          45.0
         ],
         "id": "obj-10"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          662.0,
          110.0,
          20.0
         ],
         "text": "audio on / off",
         "id": "obj-11"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          505.0,
          100.0,
          20.0
         ],
         "text": "output level",
         "id": "obj-12"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          110.0,
          420.0,
          34.0
         ],
         "text": "sync 1: a grain on each rising edge, alongside the timetable; 2: the timetable also restarts there; 0: the input is ignored",
         "linecount": 2,
         "id": "obj-100"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          110.0,
          62.0,
          22.0
         ],
         "text": "sync 1",
         "id": "obj-101"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          87.0,
          110.0,
          62.0,
          22.0
         ],
         "text": "sync 2",
         "id": "obj-102"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          159.0,
          110.0,
          62.0,
          22.0
         ],
         "text": "sync 0",
         "id": "obj-103"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          150.0,
          420.0,
          34.0
         ],
         "text": "fill the room: more grains than may sound at once",
         "linecount": 2,
         "id": "obj-104"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          150.0,
          230.0,
          22.0
         ],
         "text": "setLength 2000, setDensity 800",
         "id": "obj-105"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          255.0,
          150.0,
          209.0,
          22.0
         ],
         "text": "setLength 85, setDensity 10",
         "id": "obj-106"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          190.0,
          420.0,
          34.0
         ],
         "text": "setSteal 1: a new grain takes the place of the oldest, which fades out over 5 ms; 0: the new grain is dropped",
         "linecount": 2,
         "id": "obj-107"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          190.0,
          90.0,
          22.0
         ],
         "text": "setSteal 1",
         "id": "obj-108"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          115.0,
          190.0,
          90.0,
          22.0
         ],
         "text": "setSteal 0",
         "id": "obj-109"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          230.0,
          420.0,
          34.0
         ],
         "text": "stats: sounding, most at once, dropped and stolen since the last stats (a list out of the right outlet)",
         "linecount": 2,
         "id": "obj-110"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          230.0,
          55.0,
          22.0
         ],
         "text": "stats",
         "id": "obj-111"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          270.0,
          420.0,
          34.0
         ],
         "text": "setNormalize 1: each grain's level follows its overlap and how identical pulsarets add up",
         "linecount": 2,
         "id": "obj-112"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          15.0,
          270.0,
          118.0,
          22.0
         ],
         "text": "setNormalize 1",
         "id": "obj-113"
        }
       },
       {
        "box": {
         "maxclass": "message",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "patching_rect": [
          143.0,
          270.0,
          118.0,
          22.0
         ],
         "text": "setNormalize 0",
         "id": "obj-114"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 2,
         "numoutlets": 1,
         "outlettype": [
          "signal"
         ],
         "patching_rect": [
          250.0,
          400.0,
          60.0,
          22.0
         ],
         "text": "cycle~ 3",
         "id": "obj-115"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          315.0,
          400.0,
          150.0,
          48.0
         ],
         "text": "a sine: one rising edge three times a second",
         "linecount": 3,
         "id": "obj-116"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          470.0,
          520.0,
          80.0,
          22.0
         ],
         "text": "print stats",
         "id": "obj-117"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          560.0,
          510.0,
          420.0,
          48.0
         ],
         "text": "info and stats answer here; the fourth outlet (made by @onset 1) is a signal holding the number of grains that start on each sample",
         "linecount": 3,
         "id": "obj-118"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "destination": [
          "obj-6",
          0
         ],
         "source": [
          "obj-4",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-6",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-7",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          0
         ],
         "source": [
          "obj-3",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-9",
          1
         ],
         "source": [
          "obj-3",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          0
         ],
         "source": [
          "obj-9",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-10",
          1
         ],
         "source": [
          "obj-9",
          1
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-101",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-102",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-103",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-105",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-106",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-108",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-109",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-111",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-113",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-114",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-3",
          0
         ],
         "source": [
          "obj-115",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-117",
          0
         ],
         "source": [
          "obj-3",
          2
         ]
        }
       }
      ]
     },
     "text": "p sync",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "sync",
     "id": "obj-7"
    }
   }
  ],
  "lines": [],
  "dependency_cache": [],
  "autosave": 0
 }
}
