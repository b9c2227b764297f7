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
         "text": "zon.density~",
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
         "text": "Sample granulation. Each grain reads a short stretch of a recorded sound from a start position, transposed, forwards or backwards, and is shaped by a window. Grains start on a regular timetable, the grain rate, or one at a time on the grain message.",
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
          230.0,
          22.0
         ],
         "text": "zon.density~ zd_sample zd_window",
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
           "parameter_longname": "zon.density~ basic gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.density~_basic_gain",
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
          255.0,
          458.0,
          205.0,
          34.0
         ],
         "text": "arguments: the sample, the window (buffer~ names)",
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
         "text": "1. Switch the audio on (click the speaker below).   2. Switch the grain stream on.   3. Move the position, change the numbers, or load your own sound.   More in the other tabs.",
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
          34.0
         ],
         "text": "grain rate: grains per second (10)",
         "linecount": 2,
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
          180.0,
          60.0,
          22.0
         ],
         "minimum": 0.0,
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
          208.0,
          103.0,
          22.0
         ],
         "text": "setDensity $1",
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
         "text": "grain length in milliseconds (85)",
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
          180.0,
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
          208.0,
          96.0,
          22.0
         ],
         "text": "setLength $1",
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
         "text": "transposition in semitones (0)",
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
          180.0,
          60.0,
          22.0
         ],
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
          208.0,
          90.0,
          22.0
         ],
         "text": "setPitch $1",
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
          180.0,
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
          208.0,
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
          15.0,
          245.0,
          500.0,
          20.0
         ],
         "text": "start position in the sound, 0 to 1 (0): where new grains begin reading",
         "id": "obj-27"
        }
       },
       {
        "box": {
         "maxclass": "slider",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "parameter_enable": 0,
         "floatoutput": 1,
         "size": 1.0,
         "patching_rect": [
          15.0,
          270.0,
          420.0,
          22.0
         ],
         "id": "obj-28"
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
          300.0,
          90.0,
          22.0
         ],
         "text": "setPhase $1",
         "id": "obj-29"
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
         "id": "obj-30"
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
         "id": "obj-31"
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
          600.0,
          240.0,
          43.0,
          22.0
         ],
         "text": "info",
         "id": "obj-33"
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
          195.0,
          505.0,
          50.0,
          22.0
         ],
         "id": "obj-34"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          250.0,
          505.0,
          150.0,
          48.0
         ],
         "text": "grains sounding at the end of the last signal vector",
         "linecount": 3,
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
          135.0,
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
          163.0,
          197.0,
          22.0
         ],
         "text": "setDensity 30, setLength 80",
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
          187.0,
          285.0,
          20.0
         ],
         "text": "a stream of overlapping grains",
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
          217.0,
          285.0,
          22.0
         ],
         "text": "setDensity 8, setLength 300, setPitch -12",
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
          241.0,
          285.0,
          20.0
         ],
         "text": "long grains an octave down",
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
          271.0,
          285.0,
          36.0
         ],
         "text": "setDensity 60, setLength 40, setRndPitch 24",
         "linecount": 2,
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
          309.0,
          285.0,
          20.0
         ],
         "text": "a cloud spread over \u00b1 12 semitones",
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
          339.0,
          285.0,
          36.0
         ],
         "text": "setDensity 10, setLength 85, setPitch 0, setRndPitch 0, setLevel 0.5",
         "linecount": 2,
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
          377.0,
          285.0,
          20.0
         ],
         "text": "back to the starting values",
         "id": "obj-44"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          480.0,
          480.0,
          75.0,
          26.0
         ],
         "text": "buffers",
         "fontface": 1,
         "fontsize": 14.0,
         "id": "obj-45"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 0,
         "numoutlets": 2,
         "patching_rect": [
          700.0,
          480.0,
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
           473.0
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
             "text": "When the patch opens, the sample buffer reads a sound file that comes with the package (in its media folder); each window buffer is given its length in samples and filled, one sample at a time.",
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
             "comment": "size buffer zd_sample",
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
             "comment": "size buffer zd_window",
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
             "text": "first: load or size each buffer (the trigger fires right to left)",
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
              296.0,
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
              321.0,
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
              346.0,
              257.0,
              22.0
             ],
             "text": "expr 0.5-0.5*cos(6.2831853*$i1/512.)",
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
              373.0,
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
              373.0,
              116.0,
              22.0
             ],
             "text": "peek~ zd_window",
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
              413.0,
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
         "text": "p fill-buffers",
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
          515.0,
          130.0,
          22.0
         ],
         "text": "read zon-sweep.wav",
         "id": "obj-47"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          700.0,
          555.0,
          130.0,
          22.0
         ],
         "text": "buffer~ zd_sample",
         "outlettype": [
          "float",
          "bang"
         ],
         "id": "obj-48"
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
          850.0,
          515.0,
          116.0,
          22.0
         ],
         "text": "sizeinsamps 512",
         "id": "obj-49"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          850.0,
          555.0,
          130.0,
          22.0
         ],
         "text": "buffer~ zd_window",
         "outlettype": [
          "float",
          "bang"
         ],
         "id": "obj-50"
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
          480.0,
          515.0,
          137.0,
          22.0
         ],
         "text": "replace jongly.aif",
         "id": "obj-51"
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
          480.0,
          555.0,
          63.0,
          22.0
         ],
         "text": "replace",
         "id": "obj-52"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          480.0,
          600.0,
          505.0,
          90.0
         ],
         "text": "When the patch opens, zd_sample is filled with a two-second sweep from 110 to 880 Hz. To granulate your own sound, click replace: it opens a file dialog and resizes the buffer to the file (replace jongly.aif loads one of Max's example sounds). A stereo file is read through its first channel. Double-click a buffer~, or zon.density~ in a locked patcher, to see its buffers.",
         "linecount": 6,
         "id": "obj-53"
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
          "obj-3",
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
          "obj-32",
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
          "obj-33",
          0
         ],
         "source": [
          "obj-32",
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
          "obj-34",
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
          "obj-47",
          0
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
          "obj-46",
          1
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
          "obj-49",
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
          "obj-52",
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
          "obj-51",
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
      83.0,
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
         "text": "zon.density~: position",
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
         "text": "Where each grain starts reading. The position is taken when a grain starts, so a change reaches the grains that follow: drag slowly to scrub through the sound, or freeze it in place.",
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
          230.0,
          22.0
         ],
         "text": "zon.density~ zd_sample zd_window",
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
           "parameter_longname": "zon.density~ position gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.density~_position_gain",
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
          255.0,
          458.0,
          205.0,
          34.0
         ],
         "text": "arguments: the sample, the window (buffer~ names)",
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
          420.0,
          20.0
         ],
         "text": "start position as a fraction of the sound, 0 to 1 (0)",
         "id": "obj-14"
        }
       },
       {
        "box": {
         "maxclass": "slider",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          ""
         ],
         "parameter_enable": 0,
         "floatoutput": 1,
         "size": 1.0,
         "patching_rect": [
          15.0,
          120.0,
          420.0,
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
          150.0,
          90.0,
          22.0
         ],
         "text": "setPhase $1",
         "id": "obj-16"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          15.0,
          185.0,
          300.0,
          20.0
         ],
         "text": "scan through the whole sound in 8 seconds:",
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
          15.0,
          210.0,
          76.0,
          22.0
         ],
         "text": "0, 1 8000",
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
          100.0,
          210.0,
          43.0,
          22.0
         ],
         "text": "stop",
         "id": "obj-19"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 3,
         "numoutlets": 2,
         "patching_rect": [
          15.0,
          240.0,
          63.0,
          22.0
         ],
         "text": "line 0.",
         "outlettype": [
          "",
          "bang"
         ],
         "id": "obj-20"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          450.0,
          95.0,
          230.0,
          34.0
         ],
         "text": "start position in milliseconds from the start of the sound",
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
          450.0,
          135.0,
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
          450.0,
          163.0,
          150.0,
          22.0
         ],
         "text": "setSamplePosition $1",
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
          190.0,
          235.0,
          118.0
         ],
         "text": "Milliseconds are converted with the sound's duration as last seen while the audio ran: the message is ignored until the audio has been on with both buffers present, and a position already set is not converted again when the sound changes.",
         "linecount": 8,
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
          290.0,
          420.0,
          48.0
         ],
         "text": "A grain that reaches the end of the sound goes on from its beginning (reading backwards, from its end): grains wrap around the sound and end only when their length is over.",
         "linecount": 3,
         "id": "obj-25"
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
         "id": "obj-26"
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
         "text": "setDensity 40, setLength 150, setRndLength 0.5",
         "linecount": 2,
         "id": "obj-27"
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
         "text": "a dense texture for scrubbing",
         "id": "obj-28"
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
         "text": "setPhase 0.5, setDensity 25, setLength 200",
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
          215.0,
          285.0,
          20.0
         ],
         "text": "freeze the middle of the sound",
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
          245.0,
          157.0,
          22.0
         ],
         "text": "setSamplePosition 250",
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
          269.0,
          285.0,
          20.0
         ],
         "text": "a quarter of a second into the sound",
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
          299.0,
          285.0,
          36.0
         ],
         "text": "setPhase 0, setDensity 10, setLength 85, setRndLength 0",
         "linecount": 2,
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
          337.0,
          285.0,
          20.0
         ],
         "text": "back to the starting values",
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
          "obj-20",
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
          "obj-19",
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
          "obj-3",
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
       }
      ]
     },
     "text": "p position",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "position",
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
         "text": "zon.density~: transposition and direction",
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
         "text": "How fast and which way each grain reads the sound. Transposition is taken when a grain starts; direction and interpolation act at once, on the grains already sounding too.",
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
          230.0,
          22.0
         ],
         "text": "zon.density~ zd_sample zd_window",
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
           "parameter_longname": "zon.density~ pitch gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.density~_pitch_gain",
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
          255.0,
          458.0,
          205.0,
          34.0
         ],
         "text": "arguments: the sample, the window (buffer~ names)",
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
          90.0
         ],
         "text": "transposition in semitones: 12 an octave up, -12 an octave down; 128 and above are ignored (0)",
         "linecount": 6,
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
          194.0,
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
          222.0,
          90.0,
          22.0
         ],
         "text": "setPitch $1",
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
         "text": "random transposition in semitones: 12 spreads the grains over \u00b1 6 semitones (0)",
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
          194.0,
          60.0,
          22.0
         ],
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
          222.0,
          110.0,
          22.0
         ],
         "text": "setRndPitch $1",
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
         "text": "read backwards (on) or forwards (off); turns sounding grains around (off)",
         "linecount": 4,
         "id": "obj-20"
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
          194.0,
          24.0,
          24.0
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
          222.0,
          83.0,
          22.0
         ],
         "text": "reverse $1",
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
         "text": "two-point interpolation of the sound and the window (off)",
         "linecount": 4,
         "id": "obj-23"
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
          450.0,
          194.0,
          24.0,
          24.0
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
          222.0,
          76.0,
          22.0
         ],
         "text": "interp $1",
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
          262.0,
          560.0,
          48.0
         ],
         "text": "Transposition is relative to the sound's own sample rate: 0 plays it at its recorded speed, whatever rate Max runs at. It does not change a grain's length, only how much of the sound the grain passes through.",
         "linecount": 3,
         "id": "obj-26"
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
          700.0,
          123.0,
          83.0,
          22.0
         ],
         "text": "setPitch 7",
         "id": "obj-28"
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
          20.0
         ],
         "text": "a fifth up",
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
          700.0,
          177.0,
          197.0,
          22.0
         ],
         "text": "setPitch 0, setRndPitch 0.5",
         "id": "obj-30"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          201.0,
          285.0,
          20.0
         ],
         "text": "a slight detune, \u00b1 a quarter of a semitone",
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
          700.0,
          231.0,
          285.0,
          22.0
         ],
         "text": "setPitch -24, setLength 300, setDensity 15",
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
          255.0,
          285.0,
          20.0
         ],
         "text": "two octaves down, long grains",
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
          285.0,
          76.0,
          22.0
         ],
         "text": "reverse 1",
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
          309.0,
          285.0,
          20.0
         ],
         "text": "backwards",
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
          339.0,
          285.0,
          36.0
         ],
         "text": "setPitch 0, setRndPitch 0, reverse 0, setLength 85, setDensity 10",
         "linecount": 2,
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
          377.0,
          285.0,
          20.0
         ],
         "text": "back to the starting values",
         "id": "obj-37"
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
          "obj-32",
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
          "obj-36",
          0
         ]
        }
       }
      ]
     },
     "text": "p pitch",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "pitch",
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
         "text": "zon.density~: random deviations, stereo, overlap",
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
          20.0
         ],
         "text": "Each new grain can deviate at random from the set rate and length and be placed in the stereo field; overlap caps how many grains sound at once.",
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
          230.0,
          22.0
         ],
         "text": "zon.density~ zd_sample zd_window",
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
           "parameter_longname": "zon.density~ spread gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.density~_spread_gain",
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
          255.0,
          458.0,
          205.0,
          34.0
         ],
         "text": "arguments: the sample, the window (buffer~ names)",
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
         "text": "random rate, 0 to 1: 1 lets the rate vary by up to \u00b1 50 % from one grain to the next (0)",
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
          123.0,
          22.0
         ],
         "text": "setRndDensity $1",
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
         "text": "random length, 0 to 1: 1 lets each grain's length vary by \u00b1 50 % (0)",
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
          116.0,
          22.0
         ],
         "text": "setRndLength $1",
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
         "text": "width, 0 to 1: stereo spread, or position in manual mode (0)",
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
          90.0,
          22.0
         ],
         "text": "setWidth $1",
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
         "text": "panning mode: off = random width, on = manual position (off)",
         "linecount": 4,
         "id": "obj-23"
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
          450.0,
          180.0,
          24.0,
          24.0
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
          130.0,
          22.0
         ],
         "text": "setPanningMode $1",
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
         "text": "overlap: most grains sounding at once, 1 to 64 (64)",
         "linecount": 3,
         "id": "obj-26"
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
          15.0,
          300.0,
          50.0,
          22.0
         ],
         "minimum": 1,
         "maximum": 64,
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
          83.0,
          22.0
         ],
         "text": "overlap $1",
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
          90.0
         ],
         "text": "Panning mode 0 (random width): at width 0 every grain sounds at full level in both channels; towards 1 each new grain is placed at a random point between left and right. Panning mode 1 (manual): width is the position of every new grain, 0 left, 0.5 centre, 1 right. When overlap grains are sounding, new grains are skipped; sounding grains are never cut.",
         "linecount": 6,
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
          284.0,
          22.0
         ],
         "text": "setDensity 100, setLength 200, overlap 8",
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
          147.0,
          285.0,
          20.0
         ],
         "text": "only eight grains at a time",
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
          177.0,
          285.0,
          36.0
         ],
         "text": "setRndDensity 1, setRndLength 1, setWidth 1, setDensity 30",
         "linecount": 2,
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
          215.0,
          285.0,
          20.0
         ],
         "text": "irregular and spread",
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
          245.0,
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
          269.0,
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
          299.0,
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
          323.0,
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
          353.0,
          285.0,
          50.0
         ],
         "text": "setRndDensity 0, setRndLength 0, setWidth 0, setPanningMode 0, overlap 64, setDensity 10, setLength 85",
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
          405.0,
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
         "text": "zon.density~: buffers",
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
         "text": "zon.density~ reads two buffer~ objects by name: the sample and the window. Until both name buffers that exist and hold samples, it is silent and its grain timetable stands still; it posts no error. This object was made without arguments: name its buffers first.",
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
          96.0,
          22.0
         ],
         "text": "zon.density~",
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
           "parameter_longname": "zon.density~ buffers gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.density~_buffers_gain",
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
         "text": "setbuf: the sample and the window at once (a position that is not a name is left as it was)",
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
          190.0,
          22.0
         ],
         "text": "setbuf zd_sample zd_window",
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
          220.0,
          136.0,
          163.0,
          22.0
         ],
         "text": "setbuf zd_bell zd_perc",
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
         "text": "setSample: the sample only",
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
          143.0,
          22.0
         ],
         "text": "setSample zd_sample",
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
          173.0,
          196.0,
          130.0,
          22.0
         ],
         "text": "setSample zd_bell",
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
         "text": "setWindowing: the window only",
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
          163.0,
          22.0
         ],
         "text": "setWindowing zd_window",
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
          193.0,
          256.0,
          150.0,
          22.0
         ],
         "text": "setWindowing zd_perc",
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
          358.0,
          256.0,
          150.0,
          22.0
         ],
         "text": "setWindowing zd_flat",
         "id": "obj-22"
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
         "text": "The sample: any length and sample rate; grains read its first channel. The window: any length; it is read once across each grain's life and is the grain's only envelope. A buffer that is reloaded or resized is followed from the next signal vector. Double-click zon.density~ in a locked patcher to open the windows of its buffers.",
         "linecount": 6,
         "id": "obj-23"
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
         "id": "obj-24"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 0,
         "numoutlets": 3,
         "patching_rect": [
          600.0,
          560.0,
          270.0,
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
           604.0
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
             "text": "When the patch opens, the sample buffer reads a sound file that comes with the package (in its media folder); each window buffer is given its length in samples and filled, one sample at a time.",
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
             "comment": "size buffer zd_bell",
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
             "comment": "size buffer zd_perc",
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
             "comment": "size buffer zd_flat",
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
             "text": "first: load or size each buffer (the trigger fires right to left)",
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
              296.0,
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
              321.0,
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
              346.0,
              264.0,
              22.0
             ],
             "text": "expr (1.-exp(-$i1/6.))*exp(-$i1/110.)",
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
              373.0,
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
              373.0,
              103.0,
              22.0
             ],
             "text": "peek~ zd_perc",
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
              413.0,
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
              438.0,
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
              463.0,
              560.0,
              36.0
             ],
             "text": "expr exp(-(($i1-256.)/200.)*(($i1-256.)/200.)*(($i1-256.)/200.)*(($i1-256.)/200.)*(($i1-256.)/200.)*(($i1-256.)/200.))",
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
              504.0,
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
              504.0,
              103.0,
              22.0
             ],
             "text": "peek~ zd_flat",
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
              544.0,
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
         "text": "p fill-more-buffers",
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
          600.0,
          595.0,
          130.0,
          22.0
         ],
         "text": "read zon-bell.wav",
         "id": "obj-26"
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
          116.0,
          22.0
         ],
         "text": "buffer~ zd_bell",
         "outlettype": [
          "float",
          "bang"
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
          730.0,
          595.0,
          116.0,
          22.0
         ],
         "text": "sizeinsamps 512",
         "id": "obj-28"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "patching_rect": [
          730.0,
          635.0,
          116.0,
          22.0
         ],
         "text": "buffer~ zd_perc",
         "outlettype": [
          "float",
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
          860.0,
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
          860.0,
          635.0,
          116.0,
          22.0
         ],
         "text": "buffer~ zd_flat",
         "outlettype": [
          "float",
          "bang"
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
          480.0,
          675.0,
          500.0,
          34.0
         ],
         "text": "zd_bell: a decaying bell-like chord; zd_perc: a percussive window; zd_flat: a flat-topped window.",
         "linecount": 2,
         "id": "obj-32"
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
          "obj-22",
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
          "obj-27",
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
          "obj-28",
          0
         ],
         "source": [
          "obj-25",
          1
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
          "obj-25",
          2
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
     "id": "obj-5"
    }
   },
   {
    "box": {
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      565.0,
      15.0,
      70,
      22.0
     ],
     "text": "p live",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "live",
     "id": "obj-6",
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
         "text": "zon.density~: granulating a live signal",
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
         "text": "record 1 writes the signal at the inlet into the sample buffer~ round and round; grains then start measured back from the write position (setSamplePosition 300: the input as it was 300 ms ago) and never read across it. record 0 freezes what is there.",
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
          230.0,
          22.0
         ],
         "text": "zon.density~ zd_live zd_window",
         "id": "obj-3"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "float",
          "bang"
         ],
         "patching_rect": [
          700.0,
          560.0,
          150.0,
          22.0
         ],
         "text": "buffer~ zd_live 2000",
         "id": "obj-4"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          585.0,
          285.0,
          48.0
         ],
         "text": "a two-second buffer~ to record into; zd_window is made on the basic tab",
         "linecount": 2,
         "id": "obj-5"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "signal",
          "signal"
         ],
         "patching_rect": [
          15.0,
          200.0,
          45.0,
          22.0
         ],
         "text": "adc~",
         "id": "obj-6"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          70.0,
          200.0,
          330.0,
          48.0
         ],
         "text": "adc~: the input of the audio interface (the first channel), into the left inlet",
         "linecount": 2,
         "id": "obj-7"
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
          250.0,
          300.0,
          50.0,
          22.0
         ],
         "minimum": 0,
         "id": "obj-8"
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
          250.0,
          328.0,
          160.0,
          22.0
         ],
         "text": "setSamplePosition $1",
         "id": "obj-9"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          250.0,
          270.0,
          300.0,
          20.0
         ],
         "text": "how far back grains start, in ms",
         "id": "obj-10"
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
          300.0,
          24.0,
          24.0
         ],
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
          15.0,
          328.0,
          70.0,
          22.0
         ],
         "text": "record $1",
         "id": "obj-12"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          300.0,
          190.0,
          20.0
         ],
         "text": "record on / off (freeze)",
         "id": "obj-13"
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
          380.0,
          24.0,
          24.0
         ],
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
          15.0,
          408.0,
          70.0,
          22.0
         ],
         "text": "start $1",
         "id": "obj-15"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          380.0,
          190.0,
          20.0
         ],
         "text": "start / stop the grain stream",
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
          95.0,
          285.0,
          26.0
         ],
         "text": "try these",
         "fontface": 1,
         "fontsize": 14.0,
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
          700.0,
          123.0,
          285.0,
          36.0
         ],
         "text": "record 1, start 1, setSamplePosition 300",
         "linecount": 2,
         "id": "obj-18"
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
         "text": "granulate the input of 300 ms ago",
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
          700.0,
          191.0,
          285.0,
          22.0
         ],
         "text": "record 0",
         "id": "obj-20"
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
         "text": "freeze: the grains go on over what was recorded",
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
          700.0,
          245.0,
          285.0,
          22.0
         ],
         "text": "setRndPitch 24, setScale 0 4 7",
         "id": "obj-22"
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
         "text": "random pitches on a major triad",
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
          700.0,
          299.0,
          285.0,
          22.0
         ],
         "text": "setScale, setRndPitch 0",
         "id": "obj-24"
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
         "text": "no scale, no random pitch",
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
          700.0,
          353.0,
          285.0,
          22.0
         ],
         "text": "setRndPosition 400, setRndLevel 12",
         "id": "obj-26"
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
         "text": "scattered positions and levels",
         "id": "obj-27"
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
           "parameter_longname": "live-gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "live-gain",
         "id": "obj-28"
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
         "id": "obj-29"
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
         "id": "obj-30"
        }
       }
      ],
      "lines": [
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
          "obj-9",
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
          "obj-9",
          0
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
          "obj-15",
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
          "obj-26",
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
          "obj-3",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-28",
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
          "obj-29",
          1
         ],
         "source": [
          "obj-28",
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
      667.0,
      15.0,
      110,
      22.0
     ],
     "text": "p live-demo",
     "saved_object_attributes": {
      "description": "",
      "digest": "",
      "globalpatchername": "",
      "tags": ""
     },
     "varname": "live-demo",
     "id": "obj-7",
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
         "text": "zon.density~: granulating a live signal (no microphone)",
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
         "text": "record 1 writes the signal at the inlet into the sample buffer~ round and round; grains then start measured back from the write position (setSamplePosition 300: the input as it was 300 ms ago) and never read across it. record 0 freezes what is there.",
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
          230.0,
          22.0
         ],
         "text": "zon.density~ zd_demo zd_window",
         "id": "obj-3"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 2,
         "outlettype": [
          "float",
          "bang"
         ],
         "patching_rect": [
          700.0,
          560.0,
          150.0,
          22.0
         ],
         "text": "buffer~ zd_demo 2000",
         "id": "obj-4"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          585.0,
          285.0,
          48.0
         ],
         "text": "a two-second buffer~ to record into; zd_window is made on the basic tab",
         "linecount": 2,
         "id": "obj-5"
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
          15.0,
          110.0,
          80.0,
          22.0
         ],
         "text": "cycle~ 0.2",
         "id": "obj-6"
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
          15.0,
          140.0,
          60.0,
          22.0
         ],
         "text": "*~ 300",
         "id": "obj-7"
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
          15.0,
          170.0,
          60.0,
          22.0
         ],
         "text": "+~ 500",
         "id": "obj-8"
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
          15.0,
          200.0,
          60.0,
          22.0
         ],
         "text": "cycle~",
         "id": "obj-9"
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
          15.0,
          230.0,
          60.0,
          22.0
         ],
         "text": "*~ 0.5",
         "id": "obj-10"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          100.0,
          110.0,
          300.0,
          48.0
         ],
         "text": "the signal to record: a sine gliding between 200 and 800 Hz, five seconds a cycle",
         "linecount": 2,
         "id": "obj-11"
        }
       },
       {
        "box": {
         "maxclass": "newobj",
         "numinlets": 1,
         "numoutlets": 1,
         "outlettype": [
          "bang"
         ],
         "patching_rect": [
          450.0,
          110.0,
          70.0,
          22.0
         ],
         "text": "loadbang",
         "id": "obj-12"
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
          140.0,
          230.0,
          50.0
         ],
         "text": "interp 1, setLength 120, setDensity 25, setPhase 0.15, setRndPosition 200",
         "linecount": 3,
         "id": "obj-13"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          450.0,
          195.0,
          230.0,
          48.0
         ],
         "text": "setPhase 0.15: 300 ms back in a two-second buffer",
         "linecount": 2,
         "id": "obj-14"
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
          300.0,
          24.0,
          24.0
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
          328.0,
          70.0,
          22.0
         ],
         "text": "record $1",
         "id": "obj-16"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          300.0,
          190.0,
          20.0
         ],
         "text": "record on / off (freeze)",
         "id": "obj-17"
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
          380.0,
          24.0,
          24.0
         ],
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
          15.0,
          408.0,
          70.0,
          22.0
         ],
         "text": "start $1",
         "id": "obj-19"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          45.0,
          380.0,
          190.0,
          20.0
         ],
         "text": "start / stop the grain stream",
         "id": "obj-20"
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
          700.0,
          123.0,
          285.0,
          36.0
         ],
         "text": "record 1, start 1, setSamplePosition 300",
         "linecount": 2,
         "id": "obj-22"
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
         "text": "granulate the input of 300 ms ago",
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
          700.0,
          191.0,
          285.0,
          22.0
         ],
         "text": "record 0",
         "id": "obj-24"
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
         "text": "freeze: the grains go on over what was recorded",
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
          700.0,
          245.0,
          285.0,
          22.0
         ],
         "text": "setRndPitch 24, setScale 0 4 7",
         "id": "obj-26"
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
         "text": "random pitches on a major triad",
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
          700.0,
          299.0,
          285.0,
          22.0
         ],
         "text": "setScale, setRndPitch 0",
         "id": "obj-28"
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
         "text": "no scale, no random pitch",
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
          700.0,
          353.0,
          285.0,
          22.0
         ],
         "text": "setRndPosition 400, setRndLevel 12",
         "id": "obj-30"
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
         "text": "scattered positions and levels",
         "id": "obj-31"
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
           "parameter_longname": "live-demo-gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "live-demo-gain",
         "id": "obj-32"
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
         "id": "obj-33"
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
         "id": "obj-34"
        }
       }
      ],
      "lines": [
       {
        "patchline": {
         "destination": [
          "obj-7",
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
          "obj-8",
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
          "obj-8",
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
          "obj-3",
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
          "obj-26",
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
          "obj-3",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-32",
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
          "obj-33",
          0
         ],
         "source": [
          "obj-32",
          0
         ]
        }
       },
       {
        "patchline": {
         "destination": [
          "obj-33",
          1
         ],
         "source": [
          "obj-32",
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
      809.0,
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
     "id": "obj-8",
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
         "text": "zon.density~: scales, scattered positions and levels, channels",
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
         "text": "setScale rounds each grain's random transposition (setRndPitch) to a scale, repeating every octave; setRndPosition and setRndLevel scatter where grains start and how loud they are; setChannel picks the channels of the sample that grains read.",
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
         "text": "zon.density~ zd_sample zd_window",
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
          22.0
         ],
         "text": "setRndPitch 24, setScale 0 4 7",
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
          147.0,
          285.0,
          20.0
         ],
         "text": "random pitches on a major triad",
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
          177.0,
          285.0,
          36.0
         ],
         "text": "setScale 0 2 4 5 7 9 11, setScaleRoot 2",
         "linecount": 2,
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
         "text": "a major scale, its octaves starting at 2",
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
         "text": "setRndPosition 500",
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
         "text": "starts scattered over 250 ms either side",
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
          22.0
         ],
         "text": "setRndLevel 12",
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
          377.0,
          285.0,
          20.0
         ],
         "text": "levels scattered over 6 dB either side",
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
          700.0,
          407.0,
          285.0,
          22.0
         ],
         "text": "setChannel -1",
         "id": "obj-18"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          431.0,
          285.0,
          20.0
         ],
         "text": "a stereo sample: its channels left and right",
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
          700.0,
          461.0,
          285.0,
          36.0
         ],
         "text": "setChannel 0, setRndPosition 0, setRndLevel 0, setRndPitch 0",
         "linecount": 2,
         "id": "obj-20"
        }
       },
       {
        "box": {
         "maxclass": "comment",
         "numinlets": 1,
         "numoutlets": 0,
         "patching_rect": [
          700.0,
          499.0,
          285.0,
          20.0
         ],
         "text": "back to the starting values",
         "id": "obj-21"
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
         "id": "obj-22"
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
         "id": "obj-23"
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
         "id": "obj-24"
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
          "obj-22",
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
          "obj-22",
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
          "obj-23",
          1
         ],
         "source": [
          "obj-22",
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
      571.0,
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
         "text": "zon.density~: masks",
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
         "text": "Masks take grains away or place them without touching the others: each counts the grains started (timed, on grain, on a sync edge) from when it is set.",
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
          244.0,
          22.0
         ],
         "text": "zon.density~ zd_sample zd_window",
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
           "parameter_longname": "zon.density~ spread gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.density~_spread_gain",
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
          223.0,
          22.0
         ],
         "text": "setDensity 40, setRndPitch 12",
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
          248.0,
          270.0,
          216.0,
          22.0
         ],
         "text": "setDensity 10, setRndPitch 0",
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
     "id": "obj-9"
    }
   },
   {
    "box": {
     "maxclass": "newobj",
     "numinlets": 0,
     "numoutlets": 0,
     "patching_rect": [
      680.0,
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
         "text": "zon.density~: sync and overload",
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
          307.0,
          22.0
         ],
         "text": "zon.density~ zd_sample zd_window @onset 1",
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
           "parameter_longname": "zon.density~ spread gain",
           "parameter_mmax": 6.0,
           "parameter_mmin": -70.0,
           "parameter_shortname": "gain",
           "parameter_type": 0,
           "parameter_unitstyle": 4
          }
         },
         "varname": "zon.density~_spread_gain",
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
          300.0,
          22.0
         ],
         "text": "overlap 4, setLength 1000, setDensity 20",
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
          325.0,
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
         "text": "setNormalize 1: each grain's level is divided by the square root of its overlap, for grains that differ",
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
     "id": "obj-10"
    }
   }
  ],
  "lines": [],
  "dependency_cache": [],
  "autosave": 0
 }
}
